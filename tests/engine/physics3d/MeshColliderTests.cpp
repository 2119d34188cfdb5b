/*
 * Exercises mesh colliders in three ways: sliding a body over many triangles, changing the mesh
 * while the world runs, and giving the collider a mesh it cannot use. The sliding test samples the
 * body after each tick; the other two probe the surface with rays. After a mesh, its vertices or
 * the object's scale change, the tests tick once before they probe, and edits made in place are
 * announced with MarkModified first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PhysicsTestScene.h"
#include "TestContext.h"
#include "engine/mesh/Mesh.h"
#include "engine/physics3d/MeshCollider3D.h"
#include "engine/physics3d/Physics3D.h"

namespace engine::testing {
namespace {

TEST(MeshColliderTest, ABoxSlidesFastOverATriangleFloorWithoutBouncing) {
    TestContext context;
    // 60 x 60 m of 1 m squares: 7200 triangles, with inner edges every metre along the path.
    GameObject* ground = MakeObject("Ground", Vector3(25, 0, 0));
    ground->AddComponent<MeshCollider3D>()->sharedMesh = Mesh::Plane(60.0f, 60);
    // Half the sled's height is 0.2, so it starts with its underside exactly on the mesh.
    GameObject* sled = MakeObject("Sled", Vector3(0, 0.2f, 0.37f));
    AddBox(sled, Vector3(2.0f, 0.4f, 0.8f));
    Rigidbody3D* body = AddBody(sled, 20.0f);
    // The sled settles first, so that the numbers gathered below measure the slide and not the
    // landing.
    context.Tick(30);
    ASSERT_NEAR(sled->transform()->position().y, 0.2f, 0.005f) << "resting on the mesh";

    body->velocity(Vector3(12, 0, 0));
    // The start values lie on the wrong side of the resting height 0.2, so the first sample
    // replaces both highest and lowest.
    float highest = 0.0f, lowest = 1.0f, fastestUp = 0.0f;
    // Sampling after each tick catches a short hop that the final position would no longer show.
    for (int i = 0; i < 50; ++i) {
        context.Tick(1);
        highest = std::max(highest, sled->transform()->position().y);
        lowest = std::min(lowest, sled->transform()->position().y);
        fastestUp = std::max(fastestUp, std::fabs(body->velocity().y));
    }
    // Without the inner-edge smoothing the box hops by centimetres and loses half its speed.
    // What is left is the solver's give: it dips into the surface by up to about a centimetre.
    EXPECT_LT(highest - 0.2f, 0.005f) << "lifted off an inner edge";
    EXPECT_GT(lowest - 0.2f, -0.015f);
    EXPECT_LT(fastestUp, 0.3f);
    // Friction (0.5 on each side) takes some speed; bouncing off edges would take far more.
    EXPECT_GT(body->velocity().x, 9.0f);
    EXPECT_GT(sled->transform()->position().x, 9.0f);
    EXPECT_LT(Quaternion::Angle(sled->transform()->rotation(), Quaternion::identity()), 2.0f);
}

TEST(MeshColliderTest, TheMeshCanBeReplacedOrEditedAtRunTime) {
    TestContext context;
    GameObject* ground = MakeObject("Ground", Vector3::zero());
    auto* collider = ground->AddComponent<MeshCollider3D>();
    // Returns the surface height under (x, 0), or -100 when the ray finds nothing; no surface in
    // this test lies that low.
    auto heightAt = [](float x) {
        RaycastHit3D hit;
        return Physics3D::Raycast(Vector3(x, 10, 0), Vector3::down(), hit) ? hit.point.y : -100.0f;
    };
    EXPECT_EQ(heightAt(0), -100.0f) << "no mesh, no surface";
    // A plane 4 wide ends at x = 2, so the probe at 5 misses it. The plane 20 wide set later ends
    // at x = 10 and is hit there.
    collider->sharedMesh = Mesh::Plane(4.0f, 1);
    context.Tick(1);
    EXPECT_NEAR(heightAt(0), 0.0f, 1e-4f);
    EXPECT_EQ(heightAt(5), -100.0f);

    collider->sharedMesh = Mesh::Plane(20.0f, 2);
    context.Tick(1);
    EXPECT_NEAR(heightAt(5), 0.0f, 1e-4f);

    Mesh* mesh = collider->sharedMesh.Get();
    // The vertices are changed inside the mesh the collider already refers to, so the reference
    // stays the same and MarkModified has to tell of the change.
    for (Vector3& vertex : mesh->vertices) vertex.y = 2.0f;
    mesh->MarkModified();
    context.Tick(1);
    EXPECT_NEAR(heightAt(5), 2.0f, 1e-4f);

    // The vertices lie at y = 2, so a scale of 2 puts the surface at 4 and the later scale of -1
    // puts it at -2.
    ground->transform()->localScale(Vector3(1, 2, 1));
    context.Tick(1);
    EXPECT_NEAR(heightAt(5), 4.0f, 1e-4f) << "the object's scale applies";
    ground->transform()->localScale(Vector3(1, -1, 1));
    context.Tick(1);
    RaycastHit3D hit;
    ASSERT_TRUE(Physics3D::Raycast(Vector3(5, -10, 0), Vector3::up(), hit)) << "mirrored, it faces down";
    EXPECT_NEAR(hit.point.y, -2.0f, 1e-4f);
    EXPECT_TRUE(hit.normal == Vector3::down());

    // The collider still exists here. The same upward ray that hit a moment ago must now find
    // nothing.
    Object::DestroyImmediate(mesh);
    context.Tick(1);
    EXPECT_FALSE(Physics3D::Raycast(Vector3(5, -10, 0), Vector3::up())) << "its mesh is gone";
}

TEST(MeshColliderTest, AnUnusableMeshIsReportedAndLeavesNoSurface) {
    TestContext context;
    Mesh* broken = DataAsset::CreateInstance<Mesh>();
    broken->name("Broken");
    broken->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // Index 9 points past the three vertices, which makes the mesh unusable.
    broken->triangles = {0, 2, 9};
    GameObject* ground = MakeObject("Ground", Vector3::zero());
    ground->AddComponent<MeshCollider3D>()->sharedMesh = broken;
    // Two ticks give a repeated report the chance to show up in the count below.
    context.Tick(2);
    EXPECT_FALSE(Physics3D::Raycast(Vector3(0.2f, 1, 0.2f), Vector3::down()));
    ASSERT_EQ(context.log().Texts(LogLevel::Error).size(), 1u) << "reported once, not every step";
    EXPECT_NE(context.log().Texts(LogLevel::Error)[0].find("'Broken'"), std::string::npos);
    // In the order 0, 2, 1 the triangle faces up, towards the ray. The probe at (0.2, 0.2) lies
    // inside it because 0.2 + 0.2 is less than 1.
    broken->triangles = {0, 2, 1};
    broken->MarkModified();
    context.Tick(1);
    EXPECT_TRUE(Physics3D::Raycast(Vector3(0.2f, 1, 0.2f), Vector3::down()));
}

}  // namespace
}  // namespace engine::testing
