/*
 * Checks how a sprite's size, its box in the world, its visibility and its place in the draw order
 * are worked out. The fixture makes one 200 x 100 texture, and the expected numbers follow by hand
 * from that size, the pivot and the object's transform. Size and bounds are read straight from the
 * sprite or renderer, while visibility needs a Tick of the context first, because the pass that
 * settles it runs there. A second fixture adds sorting layers and reads the draw order back from
 * VisibilitySystem as object names.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestContext.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Screen.h"
#include "engine/rendering/Sprite.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/Texture2D.h"
#include "engine/rendering/VisibilitySystem.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/ProjectSettings.h"

namespace engine::testing {
namespace {

// Counts the two visibility messages its object receives, so a test can tell a single message from
// a repeated or missing one.
class SeenCounter : public Behaviour {
public:
    int becameVisible = 0;
    int becameInvisible = 0;
    void OnBecameVisible() override { ++becameVisible; }
    void OnBecameInvisible() override { ++becameInvisible; }
};

class SpriteRendererTest : public ::testing::Test {
protected:
    // Screen is static state that outlives a test, so it is reset here and again in TearDown; no
    // test then starts from a screen another one left behind.
    void SetUp() override {
        Screen::Reset();
        texture = Texture2D::Create("Sheet", 200, 100);
    }
    void TearDown() override { Screen::Reset(); }

    SpriteRenderer* MakeSprite(const std::string& name, const Vector3& position, Sprite* sprite) {
        GameObject* object = GameObject::Create(name);
        object->transform()->position(position);
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->sprite = sprite;
        return renderer;
    }

    TestContext context;
    Texture2D* texture = nullptr;
};

TEST_F(SpriteRendererTest, SizeComesFromTheRectAndPixelsPerUnit) {
    struct Case {
        const char* what;
        Rect rect;
        float pixelsPerUnit;
        Rect drawn;
        Vector2 size;
    };
    // Size is the drawn rect in pixels divided by pixels per unit: 100 x 50 pixels at 50 per unit
    // is 2 x 1. The second row has a width but no height and still falls back to the whole
    // texture, 200 x 100 at 50, which is 4 x 2. Zero pixels per unit has to give a zero size and
    // not the result of a division by zero.
    const Case cases[] = {
        {"an empty rect is the whole texture", Rect(), 100.0f, Rect(0, 0, 200, 100), {2.0f, 1.0f}},
        {"a rect without height is the whole texture", Rect(10, 10, 50, 0), 50.0f, Rect(0, 0, 200, 100), {4.0f, 2.0f}},
        {"a part of the texture", Rect(50, 20, 100, 50), 50.0f, Rect(50, 20, 100, 50), {2.0f, 1.0f}},
        {"no pixels per unit draws nothing", Rect(), 0.0f, Rect(0, 0, 200, 100), {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite* sprite = Sprite::Create(texture, c.rect, {0.5f, 0.5f}, c.pixelsPerUnit);
        EXPECT_EQ(sprite->textureRect(), c.drawn);
        EXPECT_EQ(sprite->size(), c.size);
    }
    // A sprite made without a texture is still an object that can be asked for its size, and the
    // answer is zero.
    EXPECT_EQ(Sprite::Create(nullptr, Rect(), {0.5f, 0.5f})->size(), Vector2(0.0f, 0.0f));
}

TEST_F(SpriteRendererTest, BoundsPlaceThePivotOnTheObject) {
    // 2 x 1 units with the pivot a quarter in from the left on the bottom edge.
    Sprite* sprite = Sprite::Create(texture, Rect(), {0.25f, 0.0f});
    SpriteRenderer* renderer = MakeSprite("Sign", {1.0f, 2.0f, 3.0f}, sprite);
    renderer->transform()->localScale({2.0f, 2.0f, 2.0f});
    struct Case {
        bool flipX, flipY;
        Vector2 localMin, localMax;
        Vector3 min, max;
    };
    // Local x runs from -0.25 * 2 = -0.5 to 1.5. A flip mirrors it about the pivot, giving -1.5 to
    // 0.5, so the object stays put while the picture swings across. World values scale by 2 and
    // then add the position: x goes from 1 + 2 * -0.5 = 0 to 1 + 2 * 1.5 = 4.
    const Case cases[] = {
        {false, false, {-0.5f, 0.0f}, {1.5f, 1.0f}, {0.0f, 2.0f, 3.0f}, {4.0f, 4.0f, 3.0f}},
        {true, false, {-1.5f, 0.0f}, {0.5f, 1.0f}, {-2.0f, 2.0f, 3.0f}, {2.0f, 4.0f, 3.0f}},
        {false, true, {-0.5f, -1.0f}, {1.5f, 0.0f}, {0.0f, 0.0f, 3.0f}, {4.0f, 2.0f, 3.0f}},
    };
    for (const Case& c : cases) {
        renderer->flipX = c.flipX;
        renderer->flipY = c.flipY;
        Vector2 localMin;
        Vector2 localMax;
        renderer->LocalRect(localMin, localMax);
        EXPECT_EQ(localMin, c.localMin) << c.flipX << c.flipY;
        EXPECT_EQ(localMax, c.localMax) << c.flipX << c.flipY;
        const Bounds box = renderer->bounds();
        EXPECT_EQ(box.min, c.min) << c.flipX << c.flipY;
        EXPECT_EQ(box.max, c.max) << c.flipX << c.flipY;
    }

    // Turned a quarter about Y, the flat picture spans depth instead of width.
    renderer->flipX = renderer->flipY = false;
    renderer->transform()->rotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // Local +x now points along world -z, so the scaled reach of -1 to 3 becomes z = 3 - 3 = 0 up
    // to 3 + 1 = 4, and x shrinks to the single value 1.
    const Bounds turned = renderer->bounds();
    EXPECT_EQ(turned.min, Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(turned.max, Vector3(1.0f, 4.0f, 4.0f));
}

TEST_F(SpriteRendererTest, CamerasSeeTheSpritesRectangleNotItsPosition) {
    GameObject::Create("Camera")->AddComponent<Camera>();
    // At distance 10 the view's right edge is x = 10.26. Both sprites sit at x = 11; the
    // first reaches two units to the left of its pivot, the second to the right.
    SpriteRenderer* reaching =
        MakeSprite("Reaching", {11.0f, 0.0f, 10.0f}, Sprite::Create(texture, Rect(), {1.0f, 0.5f}));
    // With its pivot on the right edge this sprite covers x 9 to 11 and crosses 10.26; the other
    // covers 11 to 13 and misses it. A test of the position alone would treat both alike.
    auto* reachingCounter = reaching->gameObject()->AddComponent<SeenCounter>();
    SpriteRenderer* outside =
        MakeSprite("Outside", {11.0f, 0.0f, 10.0f}, Sprite::Create(texture, Rect(), {0.0f, 0.5f}));
    auto* outsideCounter = outside->gameObject()->AddComponent<SeenCounter>();

    context.Tick();
    EXPECT_TRUE(reaching->isVisible());
    EXPECT_EQ(reachingCounter->becameVisible, 1);
    EXPECT_FALSE(outside->isVisible());
    EXPECT_EQ(outsideCounter->becameVisible, 0);

    // Without a sprite there is nothing to see.
    reaching->sprite = nullptr;
    // The renderer is still enabled and has not moved; losing its sprite is enough to send the
    // leaving message at the next pass.
    context.Tick();
    EXPECT_FALSE(reaching->isVisible());
    EXPECT_EQ(reachingCounter->becameInvisible, 1);
}

class SpriteOrderTest : public SpriteRendererTest {
protected:
    // The base SetUp has to run first, since it makes the texture this sprite is cut from.
    void SetUp() override {
        SpriteRendererTest::SetUp();
        sprite = Sprite::Create(texture, Rect(), {0.5f, 0.5f});
    }

    // Asks the system directly, without a Tick, and returns names so that a failed comparison
    // prints which objects are out of place.
    std::vector<std::string> DrawOrder() {
        std::vector<SpriteRenderer*> sprites;
        context.world().GetOrAddSystem<VisibilitySystem>().SpritesInDrawOrder(sprites);
        std::vector<std::string> names;
        for (const SpriteRenderer* renderer : sprites) names.push_back(renderer->gameObject()->name());
        return names;
    }

    // Puts each object at the origin with the shared sprite, so position and picture cannot
    // influence the order.
    SpriteRenderer* Add(const std::string& name, const std::string& layer, int32_t order) {
        SpriteRenderer* renderer = MakeSprite(name, {}, sprite);
        renderer->sortingLayerName = layer;
        renderer->sortingOrder = order;
        return renderer;
    }

    Sprite* sprite = nullptr;
};

// The settings rank the layers, so "front" comes last despite its order of -100 and "back" comes
// first despite its 10. The three renderers tied at 5 keep the order in which they were added.
TEST_F(SpriteOrderTest, LayersThenOrderThenJoinOrder) {
    TempFolder folder;
    AssetDatabase& assets = context.UseAssets(folder.path());
    ProjectSettings settings;
    settings.sortingLayers = {"Background", "Default", "Foreground"};
    assets.settings(settings);

    Add("front", "Foreground", -100);
    Add("default 5", "Default", 5);
    Add("default -1", "Default", -1);
    Add("unlisted 5", "Unlisted", 5);  // sorts as Default, after the earlier tie
    Add("back", "Background", 10);
    // This renderer and the other unusable ones below sit in Background with order 0, ahead of
    // "back" at 10, so one that slipped through would show up at the front of the list.
    Add("disabled", "Background", 0)->enabled(false);
    Add("inactive", "Background", 0)->gameObject()->SetActive(false);
    Add("spriteless", "Background", 0)->sprite = nullptr;
    SpriteRenderer* deadSprite = Add("dead sprite", "Background", 0);
    // It gets a sprite of its own, because destroying the shared one would take the picture from
    // the other renderers too.
    deadSprite->sprite = Sprite::Create(texture, Rect(), {0.5f, 0.5f});
    SpriteRenderer* destroyed = Add("destroyed", "Background", 0);
    Add("default 5 again", "Default", 5);
    Object::DestroyImmediate(deadSprite->sprite.Get());
    Object::DestroyImmediate(destroyed);

    const std::vector<std::string> expected{"back",       "default -1",      "default 5",
                                            "unlisted 5", "default 5 again", "front"};
    EXPECT_EQ(DrawOrder(), expected);

    // Ties keep join order however the rest of the list moves.
    context.Tick();
    EXPECT_EQ(DrawOrder(), expected);
}

TEST_F(SpriteOrderTest, WithoutAnAssetDatabaseEveryLayerIsDefault) {
    // If the layer names counted, the order would be a, c, b. In a single layer, order 0 puts a
    // first, and b and c tie at 1 and keep their join order.
    Add("b", "Foreground", 1);
    Add("a", "Background", 0);
    Add("c", "Default", 1);
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
}  // namespace engine::testing
