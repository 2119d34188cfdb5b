/*
 * Loads physics settings, components and surface materials from JSON files and checks that the
 * values arrive in the live objects. Each test registers the component types, writes its files to
 * a temporary folder, points a fresh context at that folder and loads the scene by name. The first
 * test then also runs the simulation, so that the loaded values are proved by how the bodies
 * behave and not only by reading them back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Physics2DBuilders.h"
#include "TestContext.h"
#include "engine/core/World.h"
#include "engine/physics2d/CapsuleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Physics2DTypes.h"
#include "engine/physics2d/PhysicsMaterial2D.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneManager.h"

namespace engine::testing {
namespace {

// A layer's index is its place in the list: Player is 8, Ground 9, Ghost 10. The matrix has one
// integer per layer, and a cleared bit means that the pair does not collide. -1025 is every bit
// but 10 and stands at index 8; -257 is every bit but 8 and stands at index 10. Both entries have
// to change together to keep the matrix symmetric.
constexpr const char* kProject = R"({
  "format": 1,
  "layers": ["Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "Player", "Ground", "Ghost"],
  "physics": {
    "gravity2D": [0, -20],
    "layerCollisionMatrix": [-1, -1, -1, -1, -1, -1, -1, -1, -1025, -1, -257]
  }
})";

// Ghost hangs straight above Ball, so it can reach the floor only if the layer matrix lets it
// pass. Its components have no fields and therefore show the defaults. Pill and Ramp stand clear
// at x 5 and x 10, where single rays can test them.
constexpr const char* kLevel = R"({
  "format": 1,
  "objects": [
    { "id": 1, "name": "Floor", "layer": "Ground", "transform": { "position": [0, -0.5, 0] },
      "components": [ { "type": "BoxCollider2D", "fields": { "size": [40, 1] } } ] },
    { "id": 2, "name": "Ball", "layer": "Player", "transform": { "position": [0, 3, 0] },
      "components": [
        { "type": "Rigidbody2D", "fields": { "bodyType": "Dynamic", "mass": 2, "gravityScale": 0.5, "drag": 0.1,
                                             "angularDrag": 0.2, "freezeRotation": true } },
        { "type": "CircleCollider2D", "fields": { "radius": 0.25, "offset": [0, 0.25] } } ] },
    { "id": 3, "name": "Ghost", "layer": "Ghost", "transform": { "position": [0, 5, 0] },
      "components": [ { "type": "Rigidbody2D" }, { "type": "BoxCollider2D" } ] },
    { "id": 4, "name": "Pill", "transform": { "position": [5, 1, 0] },
      "components": [
        { "type": "Rigidbody2D", "fields": { "bodyType": "Kinematic" } },
        { "type": "CapsuleCollider2D", "fields": { "size": [2, 0.5], "direction": "Horizontal", "isTrigger": true } } ] },
    { "id": 5, "name": "Ramp", "transform": { "position": [10, 0, 0] },
      "components": [ { "type": "EdgeCollider2D", "fields": { "points": [[-1, 0], [1, 1]] } } ] }
  ]
})";

void Write(const std::filesystem::path& file, const char* text) {
    // An output stream does not create folders, so the parents have to exist before the file is
    // opened.
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // text is on disk before the next step reads it.
    std::ofstream(file) << text;
}

TEST(Physics2DSceneTest, ComponentsAndSettingsComeFromContentFiles) {
    // The scene file names its components as text, so their types are registered before the load.
    // Both tests register into the same global registry, and a repeated registration has to be
    // harmless.
    RegisterPhysics2DTypes(TypeRegistry::Global());
    TempFolder assets;
    Write(assets.path() / "project.json", kProject);
    Write(assets.path() / "Scenes/Level.scene.json", kLevel);
    TestContext context;
    context.UseAssets(assets.path());
    ContentErrors errors;
    // LoadNow finishes the load within the call: the objects are looked up below without a tick in
    // between. Collected content errors are printed if it fails.
    ASSERT_TRUE(World::FindSystem<SceneSystem>()->LoadNow("Level", LoadSceneMode::Single, errors))
        << JoinErrors(errors);

    // Gravity and the layer pairs come from project.json, not from the scene file.
    EXPECT_TRUE(Physics2D::gravity() == Vector2(0.0f, -20.0f));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 10));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 9));

    auto* ball = GameObject::Find("Ball")->GetComponent<Rigidbody2D>();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->bodyType, RigidbodyType2D::Dynamic);
    EXPECT_FLOAT_EQ(ball->mass, 2.0f);
    EXPECT_FLOAT_EQ(ball->gravityScale, 0.5f);
    EXPECT_FLOAT_EQ(ball->drag, 0.1f);
    EXPECT_FLOAT_EQ(ball->angularDrag, 0.2f);
    EXPECT_TRUE(ball->freezeRotation);
    // The link from collider to body is already there before the first step.
    EXPECT_EQ(ball->GetComponent<CircleCollider2D>()->attachedRigidbody(), ball);

    auto* pill = GameObject::Find("Pill")->GetComponent<CapsuleCollider2D>();
    ASSERT_NE(pill, nullptr);
    EXPECT_TRUE(pill->isTrigger());
    EXPECT_EQ(pill->direction, CapsuleDirection2D::Horizontal);
    EXPECT_EQ(pill->attachedRigidbody()->bodyType, RigidbodyType2D::Kinematic);
    auto* ramp = GameObject::Find("Ramp")->GetComponent<EdgeCollider2D>();
    ASSERT_NE(ramp, nullptr);
    EXPECT_EQ(ramp->points.size(), 2u);
    // A collider without a body on its object reports none.
    EXPECT_EQ(ramp->attachedRigidbody(), nullptr);

    // Long enough for Ball and Ghost to fall and settle before their positions are read.
    context.Tick(150);
    EXPECT_NEAR(PositionOf(ball).y, 0.0f, 0.02f) << "its circle sits a radius above its origin";
    const Vector2 ghost = PositionOf(GameObject::Find("Ghost")->transform());
    // Half of the default 1 unit box rests above the floor. Had Ball stopped it, Ghost would lie
    // on top of the circle at about y 1, as Ball's top is at 0.5.
    EXPECT_NEAR(ghost.y, 0.5f, 0.02f) << "fell through the ball onto the floor";
    EXPECT_NEAR(ghost.x, 0.0f, 0.02f);
    RaycastHit2D hit;
    // The ramp runs from (9, 0) to (11, 1) in the world. At x 10.5 three quarters of its run are
    // covered, which gives y 0.75.
    ASSERT_TRUE(Physics2D::Raycast(Vector2(10.5f, 5.0f), Vector2::down(), 10.0f, hit));
    EXPECT_EQ(hit.collider, ramp);
    EXPECT_NEAR(hit.point.y, 0.75f, 1e-3f);
    // The ray ends at y 1 and the floor's top is at 0, so only the capsule, whose top is at 1.25,
    // can answer. It is kinematic and has not fallen.
    EXPECT_TRUE(Physics2D::Raycast(Vector2(5.0f, 5.0f), Vector2::down(), 4.0f)) << "the trigger capsule is hit";
    EXPECT_TRUE(context.log().Texts(LogLevel::Error).empty());
}

// The file holds no name. The loaded material is expected to be called "Ice" after its file, with
// the id given here as its instance id.
constexpr const char* kIce =
    R"({ "format": 1, "type": "PhysicsMaterial2D", "id": 7001,
  "fields": { "friction": 0, "bounciness": 0.25 } })";

// Ledge refers to its material by path within the assets folder, without the file ending. Plain
// sets no fields and serves as the counterpart that shows the defaults.
constexpr const char* kPlatforms = R"({
  "format": 1,
  "objects": [
    { "id": 1, "name": "Ledge", "transform": { "position": [0, 3, 0] },
      "components": [ { "type": "BoxCollider2D",
                        "fields": { "size": [6, 0.2], "oneWay": true, "sharedMaterial": { "asset": "Materials/Ice" } } } ] },
    { "id": 2, "name": "Plain", "components": [ { "type": "CircleCollider2D" } ] }
  ]
})";

TEST(Physics2DSceneTest, SurfacesAndOneWayCollidersComeFromContentFiles) {
    RegisterPhysics2DTypes(TypeRegistry::Global());
    TempFolder assets;
    Write(assets.path() / "project.json", kProject);
    Write(assets.path() / "Materials/Ice.asset.json", kIce);
    Write(assets.path() / "Scenes/Platforms.scene.json", kPlatforms);
    TestContext context;
    context.UseAssets(assets.path());
    ContentErrors errors;
    ASSERT_TRUE(World::FindSystem<SceneSystem>()->LoadNow("Platforms", LoadSceneMode::Single, errors))
        << JoinErrors(errors);

    auto* ledge = GameObject::Find("Ledge")->GetComponent<BoxCollider2D>();
    EXPECT_TRUE(ledge->oneWay);
    // Get turns the stored reference into the loaded material, so a wrong path in the scene would
    // show up here as null.
    const PhysicsMaterial2D* ice = ledge->sharedMaterial.Get();
    ASSERT_NE(ice, nullptr);
    EXPECT_EQ(ice->name(), "Ice");
    EXPECT_EQ(ice->GetInstanceID(), 7001);
    EXPECT_FLOAT_EQ(ice->friction, 0.0f);
    EXPECT_FLOAT_EQ(ice->bounciness, 0.25f);
    // What a file leaves out stays at its default: solid from both sides and no material.
    auto* plain = GameObject::Find("Plain")->GetComponent<CircleCollider2D>();
    EXPECT_FALSE(plain->oneWay);
    EXPECT_EQ(plain->sharedMaterial.Get(), nullptr);
}

}  // namespace
}  // namespace engine::testing
