/*
 * Loads a scene from JSON text, with one mesh coming from an asset file, and checks that the
 * physics components arrive with their written fields and then work in the simulation. The order
 * matters: component types are registered and the asset folder is set before the load, since the
 * text refers to both by name. Fields are compared before the first tick, and behaviour is checked
 * afterwards through a landing ball and downward rays.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "PhysicsTestScene.h"
#include "TestContext.h"
#include "engine/core/Scene.h"
#include "engine/mesh/Mesh.h"
#include "engine/physics3d/CapsuleCollider3D.h"
#include "engine/physics3d/MeshCollider3D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Physics3DTypes.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneLoader.h"

namespace engine::testing {
namespace {

// A flat square of 10 by 10 m at y = 0, made of two triangles. Both are wound to face up: for 0,
// 2, 3 the edges (0, 0, 10) and (10, 0, 10) have a cross product along +Y, towards the falling
// ball.
constexpr const char* kSquareMesh = R"({
  "format": 1, "type": "Mesh", "id": 9101,
  "fields": {
    "vertices": [[-5, 0, -5], [5, 0, -5], [-5, 0, 5], [5, 0, 5]],
    "triangles": [0, 2, 3, 0, 3, 1]
  }
})";

// Constraints are written once as a name and once as a number, so both forms get read. The asset
// path "Meshes/Square" has to match the folder and file name written by the test, without the
// ".asset.json" ending.
constexpr const char* kScene = R"({
  "format": 1,
  "objects": [
    { "id": 1, "name": "Ground",
      "components": [ { "type": "MeshCollider3D", "fields": { "sharedMesh": { "asset": "Meshes/Square" } } } ] },
    { "id": 2, "name": "Ball", "transform": { "position": [0, 3, 0] },
      "components": [
        { "type": "SphereCollider3D", "fields": { "radius": 0.5 } },
        { "type": "Rigidbody3D",
          "fields": { "mass": 2, "drag": 0.1, "angularDrag": 0.2, "constraints": "FreezeRotation" } } ] },
    { "id": 3, "name": "Zone", "layer": 4, "transform": { "position": [3, 0, 0] },
      "components": [ { "type": "BoxCollider3D", "fields": { "isTrigger": true, "center": [0, 1, 0], "size": [2, 2, 2] } } ] },
    { "id": 4, "name": "Post", "transform": { "position": [-3, 0, 0] },
      "components": [
        { "type": "CapsuleCollider3D", "enabled": false, "fields": { "radius": 0.25, "height": 3, "direction": 2 } },
        { "type": "Rigidbody3D", "fields": { "isKinematic": true, "useGravity": false, "constraints": 126 } } ] }
  ]
})";

TEST(PhysicsSceneTest, ComponentsComeFromASceneFileAndRun) {
    RegisterPhysics3DTypes(TypeRegistry::Global());
    TestContext context;
    TempFolder assets;
    std::filesystem::create_directories(assets.path() / "Meshes");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything loads it.
    std::ofstream(assets.path() / "Meshes" / "Square.asset.json") << kSquareMesh;
    context.UseAssets(assets.path());

    ContentErrors errors;
    LoadedContent loaded;
    Scene* scene = context.world().CreateScene("Physics");
    ASSERT_TRUE(LoadContentText(kScene, "physics.scene.json", *scene, context.assets(), true, loaded, errors))
        << JoinErrors(errors);

    auto* ground = GameObject::Find("Ground")->GetComponent<MeshCollider3D>();
    ASSERT_TRUE(ground->sharedMesh.IsLive());
    EXPECT_EQ(ground->sharedMesh->triangleCount(), 2);
    auto* ball = GameObject::Find("Ball")->GetComponent<Rigidbody3D>();
    EXPECT_FLOAT_EQ(ball->mass, 2.0f);
    EXPECT_FLOAT_EQ(ball->drag, 0.1f);
    EXPECT_FLOAT_EQ(ball->angularDrag, 0.2f);
    EXPECT_EQ(ball->constraints, RigidbodyConstraints::FreezeRotation);
    EXPECT_FLOAT_EQ(ball->gameObject()->GetComponent<SphereCollider3D>()->radius, 0.5f);
    auto* zone = GameObject::Find("Zone")->GetComponent<BoxCollider3D>();
    EXPECT_TRUE(zone->isTrigger);
    EXPECT_TRUE(zone->center == Vector3(0, 1, 0));
    EXPECT_TRUE(zone->size == Vector3(2, 2, 2));
    auto* post = GameObject::Find("Post");
    auto* capsule = post->GetComponent<CapsuleCollider3D>();
    EXPECT_FALSE(capsule->enabled());
    EXPECT_EQ(capsule->direction, 2);
    EXPECT_FLOAT_EQ(capsule->height, 3.0f);
    auto* postBody = post->GetComponent<Rigidbody3D>();
    EXPECT_TRUE(postBody->isKinematic);
    // The number 126 in the text must come out as the same value as the named FreezeAll.
    EXPECT_EQ(postBody->constraints, RigidbodyConstraints::FreezeAll);
    EXPECT_EQ(capsule->attachedRigidbody(), nullptr) << "a disabled collider belongs to nothing";

    context.Tick(150);
    EXPECT_NEAR(ball->gameObject()->transform()->position().y, 0.5f, 0.005f) << "landed on the mesh asset";
    RaycastHit3D hit;
    // The ray also shows that a trigger is hit under the default query settings. The zone's top is
    // at 2: its centre is raised by 1 and half its height is 1.
    ASSERT_TRUE(Physics3D::Raycast(Vector3(3, 5, 0), Vector3::down(), hit));
    EXPECT_EQ(hit.collider, zone);
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-4f);
    // Enabling attaches the capsule to its body within the call, with no tick in between.
    capsule->enabled(true);
    EXPECT_EQ(capsule->attachedRigidbody(), postBody);
    // Lying along Z the capsule reaches 1.5 m each way, so a ray at z = 1.2 meets it. Standing
    // upright, with a radius of 0.25, it would be missed and the ray would hit the ground.
    ASSERT_TRUE(Physics3D::Raycast(Vector3(-3, 5, 1.2f), Vector3::down(), hit));
    EXPECT_EQ(hit.collider, capsule) << "the capsule lies along Z, 3 long";
}

}  // namespace
}  // namespace engine::testing
