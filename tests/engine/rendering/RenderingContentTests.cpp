/*
 * Loads sprites, materials, meshes and scenes from the test data folder and compares the objects
 * with the values expected of them. Assets refer to each other by path, and a path loaded twice
 * gives the same object, so many checks compare pointers. Bad content must fail as a whole and
 * leave messages that point to the cause. The scene test goes furthest, from a scene's renderers
 * to their assets and on to draw order and visibility.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Color32.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshTypes.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/RenderingTypes.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/rendering/Sprite.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/Texture2D.h"
#include "engine/rendering/VisibilitySystem.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"

namespace engine::testing {
namespace {

const std::filesystem::path kContent = std::filesystem::path(QUORVEL_SOURCE_DIR) / "tests/data/rendering";

class RenderingContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Mesh types are needed next to the rendering types because the scene's renderers point to
        // meshes.
        RegisterMeshTypes(TypeRegistry::Global());
        RegisterRenderingTypes(TypeRegistry::Global());
        context.UseAssets(kContent);
    }

    TestContext context;
};

TEST_F(RenderingContentTest, ASpriteAssetNamesItsPngByPath) {
    auto* sprite = Resources::Load<Sprite>("Sprites/Checker");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetInstanceID(), 9801);
    Texture2D* texture = sprite->texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture, Resources::Load<Texture2D>("Textures/Checker"));
    // The file stores red, green over blue, white; y = 0 is the bottom row.
    EXPECT_EQ(Color32(texture->GetPixel(0, 0)), Color32(0, 0, 255, 255));
    // The top right pixel is green in the file; keeping the file's row order would give white
    // here.
    EXPECT_EQ(Color32(texture->GetPixel(1, 1)), Color32(0, 255, 0, 255));
    // The right column of the 2x2 image, with the pivot in the middle of its bottom edge. A size
    // of 0.5 by 1 for 1 by 2 pixels means 2 pixels to a unit.
    EXPECT_EQ(sprite->textureRect(), Rect(1, 0, 1, 2));
    EXPECT_EQ(sprite->pivot(), Vector2(0.5f, 0.0f));
    EXPECT_EQ(sprite->size(), Vector2(0.5f, 1.0f));
}

// Every project can name the primitive meshes under Builtin/ without a file of its own; each is
// made once per world, at the size of a unit object, and writes back by its name.
TEST_F(RenderingContentTest, BuiltinMeshesNeedNoFile) {
    // Opposite corners of the bounds. The plane is 10 by 10 and flat in y, the quad is flat in z,
    // and capsule and cylinder are 2 high, not 1.
    const struct {
        const char* path;
        Vector3 min, max;
    } meshes[] = {
        {"Builtin/Cube", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"Builtin/Sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"Builtin/Plane", {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
        {"Builtin/Quad", {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
        {"Builtin/Capsule", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {"Builtin/Cylinder", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
    };
    for (const auto& expected : meshes) {
        SCOPED_TRACE(expected.path);
        auto* mesh = Resources::Load<Mesh>(expected.path);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(Resources::Load<Mesh>(expected.path), mesh) << "made once";
        EXPECT_EQ(context.assets()->PathOf(*mesh), expected.path);
        const Bounds box = mesh->bounds();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(box.min[axis], expected.min[axis], 1e-5f);
            EXPECT_NEAR(box.max[axis], expected.max[axis], 1e-5f);
        }
    }
    ContentErrors errors;
    std::string error;
    // A name that is not built in is reported as an asset missing from the folder. That message
    // comes back in `error`, apart from the content errors.
    EXPECT_EQ(context.assets()->LoadAssetOrFile("Builtin/Teapot", errors, error), nullptr);
    EXPECT_EQ(error, "no asset 'Builtin/Teapot' in the assets folder");
}

TEST_F(RenderingContentTest, ASpriteBorderIsReadAsLeftBottomRightTopAndChecked) {
    EXPECT_EQ(Resources::Load<Sprite>("Sprites/Checker")->border(), Vector4(0, 0, 0, 0)) << "no border by default";
    auto* framed = Resources::Load<Sprite>("Sprites/Framed");
    ASSERT_NE(framed, nullptr) << "borders may take the whole sprite";
    // The sums, 1 + 1 across and 0 + 2 up, may reach the sprite's size but not pass it.
    EXPECT_EQ(framed->border(), Vector4(1, 0, 1, 2));
    EXPECT_TRUE(framed->HasBorder());

    struct Case {
        const char* path;
        std::vector<std::string> messages;  // one per error, in order
    };
    // A bottom border of -1 gives one error. For the wide sprite both directions are judged, 1 +
    // 0.5 > 1 and 1 + 1.5 > 2, and both are reported rather than the first alone.
    const Case cases[] = {
        {"Sprites/NegativeBorder",
         {"fields.border: expected left, bottom, right and top borders of 0 or more pixels, not [0, -1, 0, 0]"}},
        {"Sprites/WideBorder",
         {"fields.border: the left and right borders (1 + 0.5 pixels) are wider than the sprite's 1 pixels",
          "fields.border: the bottom and top borders (1 + 1.5 pixels) are taller than the sprite's 2 pixels"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ContentErrors errors;
        EXPECT_EQ(context.assets()->LoadAsset(c.path, errors), nullptr);
        // Equal counts also keep `c.messages[i]` within range.
        ASSERT_EQ(errors.size(), c.messages.size()) << JoinErrors(errors);
        for (std::size_t i = 0; i < errors.size(); ++i) {
            EXPECT_NE(errors[i].message.find(c.messages[i]), std::string::npos) << errors[i].ToString();
            EXPECT_NE(errors[i].file.find(".asset.json"), std::string::npos) << errors[i].ToString();
        }
        EXPECT_EQ(Resources::Load<Sprite>(c.path), nullptr) << "refused as a whole";
    }
}

TEST_F(RenderingContentTest, ASceneHoldsRenderersWithTheirAssets) {
    ContentErrors errors;
    // LoadNow finishes before it returns, so the objects can be looked up straight away.
    ASSERT_TRUE(World::FindSystem<SceneSystem>()->LoadNow("Showcase", LoadSceneMode::Single, errors))
        << JoinErrors(errors);
    auto* red = Resources::Load<Material>("Materials/Red");
    auto* glass = Resources::Load<Material>("Materials/Glass");
    ASSERT_NE(red, nullptr);
    ASSERT_NE(glass, nullptr);
    EXPECT_EQ(red->color, Color::red());
    EXPECT_EQ(red->mainTexture.Get(), Resources::Load<Texture2D>("Textures/Checker"));
    EXPECT_EQ(glass->color, Color(1, 1, 1, 0.5f));

    auto* crate = GameObject::Find("Crate")->GetComponent<MeshRenderer>();
    ASSERT_NE(crate, nullptr);
    ASSERT_EQ(crate->materials.size(), 2u);
    EXPECT_EQ(crate->sharedMaterial(), red);
    EXPECT_EQ(crate->materials[1].Get(), glass);
    ASSERT_NE(crate->mesh(), nullptr);
    EXPECT_EQ(crate->mesh()->vertexCount(), 3);

    auto* hero = GameObject::Find("Hero")->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(hero, nullptr);
    // Being disabled does not stop its assets from loading: the material is in place, and the mesh
    // is the same object as the crate's.
    EXPECT_FALSE(hero->enabled());
    EXPECT_EQ(hero->sharedMaterial(), glass);
    EXPECT_EQ(hero->sharedMesh.Get(), crate->mesh());

    auto* coin = GameObject::Find("Coin")->GetComponent<SpriteRenderer>();
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->sprite.Get(), Resources::Load<Sprite>("Sprites/Checker"));
    EXPECT_EQ(coin->color, Color(1, 1, 0, 0.5f));
    EXPECT_TRUE(coin->flipX);
    EXPECT_FALSE(coin->flipY);
    EXPECT_EQ(coin->sortingOrder, 3);

    // The project's sorting layers put the backdrop first although it joined later.
    std::vector<SpriteRenderer*> order;
    // Asked before this test ticks the world, so the order does not rest on that frame.
    // GetOrAddSystem also covers a world that has no such system yet.
    context.world().GetOrAddSystem<VisibilitySystem>().SpritesInDrawOrder(order);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0]->gameObject()->name(), "Backdrop");
    EXPECT_EQ(order[1], coin);

    // The tick comes before the visibility checks. The hero has a mesh and a material too, so
    // missing assets are not what keeps it unseen.
    context.Tick();
    EXPECT_TRUE(crate->isVisible());
    EXPECT_TRUE(coin->isVisible());
    EXPECT_FALSE(hero->isVisible()) << "a disabled renderer is never seen";
}

TEST_F(RenderingContentTest, WrongOrMissingAssetsAreReported) {
    ContentErrors errors;
    // A wrong sprite reference fails the whole scene: LoadNow returns false, and the search below
    // shows that no Coin was left behind.
    EXPECT_FALSE(World::FindSystem<SceneSystem>()->LoadNow("WrongSprite", LoadSceneMode::Single, errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(JoinErrors(errors).find("sprite"), std::string::npos) << JoinErrors(errors);
    EXPECT_EQ(GameObject::Find("Coin"), nullptr);

    // Without this, the scene's errors would satisfy the next check that the list is not empty.
    errors.clear();
    EXPECT_EQ(context.assets()->LoadAsset("Sprites/Lost", errors), nullptr);
    ASSERT_FALSE(errors.empty());
    // The error must name the texture that was not found, not just the sprite that asked for it.
    EXPECT_NE(JoinErrors(errors).find("Textures/Missing"), std::string::npos) << JoinErrors(errors);
}

}  // namespace
}  // namespace engine::testing
