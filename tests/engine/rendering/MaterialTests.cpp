/*
 * Checks how renderers hand out materials and what a skinned renderer draws. Several renderers may
 * point to one shared material; asking a renderer for its own swaps a copy into its first slot, so
 * edits stay with that renderer. The slot tests run once per renderer type, through a fixture
 * templated on the type. The rest cover copying a material and the bounds and visibility of a
 * skinned mesh.
 */
#include <gtest/gtest.h>

#include "TestContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/mesh/Mesh.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Screen.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/rendering/Texture2D.h"

namespace engine::testing {
namespace {

class MaterialTest : public ::testing::Test {
protected:
    TestContext context;
    // Members are built in declaration order, so the context exists before this material is
    // created.
    Material* red = Material::Create("Red", Color::red());
};

// Both mesh renderers take materials the same way; the tests run on each.
template <typename T>
class MaterialSlotsTest : public MaterialTest {
protected:
    T* MakeRenderer() { return GameObject::Create("Body")->AddComponent<T>(); }
};
using MeshRendererTypes = ::testing::Types<MeshRenderer, SkinnedMeshRenderer>;
TYPED_TEST_SUITE(MaterialSlotsTest, MeshRendererTypes);

// The fixture base depends on the type parameter, so its members must be reached through `this->`.
TYPED_TEST(MaterialSlotsTest, MaterialCopiesTheSharedOneOnceAndEditsStayLocal) {
    TypeParam* first = this->MakeRenderer();
    TypeParam* second = this->MakeRenderer();
    first->sharedMaterial(this->red);
    second->sharedMaterial(this->red);
    EXPECT_EQ(first->materials.size(), 1u);

    Material* own = first->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, this->red);
    EXPECT_EQ(own->name(), "Red (Instance)");
    EXPECT_EQ(own->color, Color::red());
    EXPECT_EQ(first->sharedMaterial(), own) << "the copy takes the first slot";
    EXPECT_EQ(first->material(), own) << "later calls give the same copy";

    own->color = Color::green();
    EXPECT_EQ(this->red->color, Color::red());
    EXPECT_EQ(second->sharedMaterial(), this->red);

    // Putting a shared material back, then asking again, copies that one afresh.
    first->sharedMaterial(this->red);
    // Slot 0 holds `red` once more, so the earlier copy no longer counts. A red result, not green,
    // shows that the new copy comes from the slot and not from `own`.
    Material* again = first->material();
    EXPECT_NE(again, own);
    EXPECT_NE(again, this->red);
    EXPECT_EQ(again->color, Color::red());
}

TYPED_TEST(MaterialSlotsTest, EmptyOrDeadSlotsGiveNoMaterial) {
    TypeParam* renderer = this->MakeRenderer();
    EXPECT_EQ(renderer->sharedMaterial(), nullptr);
    EXPECT_EQ(renderer->material(), nullptr);
    EXPECT_TRUE(renderer->materials.empty()) << "asking makes no slot";

    Material* flash = Material::Create("Flash");
    renderer->materials = {this->red, flash};
    renderer->sharedMaterial(flash);
    EXPECT_EQ(renderer->materials[0].Get(), flash) << "the shared material is the first slot";
    EXPECT_EQ(renderer->materials[1].Get(), flash);

    // Both slots name the material being destroyed. Reading the first then gives null, so
    // material() has nothing to copy.
    Object::DestroyImmediate(flash);
    EXPECT_EQ(renderer->sharedMaterial(), nullptr);
    EXPECT_EQ(renderer->material(), nullptr);
}

TEST_F(MaterialTest, InstantiateCopiesEveryField) {
    Texture2D* texture = Texture2D::Create("Skin", 2, 2);
    Material* source = Material::Create("Skin", Color(0.1f, 0.2f, 0.3f, 0.4f), texture);
    Material* copy = Material::Instantiate(*source);
    EXPECT_NE(copy->GetInstanceID(), source->GetInstanceID());
    EXPECT_EQ(copy->color, source->color);
    // The copy points to the same texture; the pixels are not duplicated.
    EXPECT_EQ(copy->mainTexture.Get(), texture);
}

TEST_F(MaterialTest, ASkinnedRendererDrawsItsOwnMeshRigidly) {
    // This fixture has no SetUp, so a resolution left by another test is cleared here before the
    // camera takes its aspect from the screen.
    Screen::Reset();
    GameObject::Create("Camera")->AddComponent<Camera>();
    GameObject* body = GameObject::Create("Body");
    body->transform()->position({0.0f, 0.0f, 10.0f});
    auto* skinned = body->AddComponent<SkinnedMeshRenderer>();
    // A mesh filter on the object is not what a skinned renderer draws.
    body->AddComponent<MeshFilter>()->sharedMesh = Mesh::Cube();
    EXPECT_FALSE(skinned->HasGeometry());

    skinned->sharedMesh = Mesh::Cube(2.0f);
    // Half of side 2 around (0, 0, 10) gives z from 9 to 11.
    EXPECT_EQ(skinned->bounds().min, Vector3(-1.0f, -1.0f, 9.0f));
    EXPECT_EQ(skinned->bounds().max, Vector3(1.0f, 1.0f, 11.0f));
    context.Tick();
    EXPECT_TRUE(skinned->isVisible());
}

}  // namespace
}  // namespace engine::testing
