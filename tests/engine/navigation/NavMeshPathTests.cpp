/*
 * Checks CalculatePath from scene to corners: a test lays out floors and walls as game objects,
 * asks for a path and judges the corners and status that come back. No test here asks for a build
 * or ticks a frame, so a change to the scene or the settings has to show in the very next query.
 * NavMeshSystem's buildCount and lastError tell whether the mesh was built again and why a build
 * failed. Several tests share one layout, a 20 m floor with kFrom and kTo on either side of kWall,
 * and ExpectPathAround measures the detour. The TestContext is created before the objects of a
 * test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "NavigationTestScene.h"
#include "TestContext.h"
#include "engine/core/World.h"
#include "engine/mesh/Mesh.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSystem.h"
#include "engine/physics3d/BoxCollider3D.h"
#include "engine/physics3d/CapsuleCollider3D.h"
#include "engine/physics3d/MeshCollider3D.h"
#include "engine/scene/AssetDatabase.h"

namespace engine::navigation {
namespace {

using engine::testing::TestContext;
using testing::ExpectPathAround;
using testing::Footprint;
using testing::HorizontalDistance;
using testing::Length;
using testing::MakeFloor;
using testing::MakeWall;

// Both points lie at z = 4, 14 m apart, so the straight line between them crosses kWall at x 9 to
// 11.
const Vector3 kFrom(3, 0, 4);
const Vector3 kTo(17, 0, 4);
// Across the floor from its near edge to z = 16, leaving a way round at the far end.
const Footprint kWall{9, 11, 0, 16};

// The box must cover the same ground as kWall, x 9 to 11 and z 0 to 16, because the checks measure
// clearance from kWall and not from the collider.
GameObject* MakeLongWall() { return MakeWall(Vector3(9, 0, 0), Vector3(11, 2, 16)); }

TEST(NavMeshPathTest, AnOpenFloorGivesAStraightPathOfTwoCorners) {
    TestContext context;
    MakeFloor(20);
    NavMeshPath path;
    ASSERT_TRUE(CalculatePath(kFrom, kTo, AllAreas, path));
    ASSERT_EQ(path.corners.size(), 2u);
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_LT(HorizontalDistance(path.corners[0], kFrom), 0.01f);
    EXPECT_LT(HorizontalDistance(path.corners[1], kTo), 0.01f);
    // Height gets a looser tolerance than the 0.01 m on the ground plane.
    EXPECT_NEAR(path.corners[1].y, 0.0f, 0.1f);
}

TEST(NavMeshPathTest, APathGoesRoundAWallKeepingTheAgentRadiusAway) {
    TestContext context;
    MakeFloor(20);
    MakeLongWall();
    NavMeshPath path;
    ASSERT_TRUE(CalculatePath(kFrom, kTo, AllAreas, path));
    // With a radius of 0.5 the smallest clearance of the turning corners has to lie between 0.35
    // and 1.0 m.
    ExpectPathAround(path, kFrom, kTo, kWall, 0.5f);
    // Up round the wall's end and down again: no shorter than the way over its bare corners,
    // (3, 4) - (9, 16) - (11, 16) - (17, 4), nor much longer.
    EXPECT_GT(Length(path.corners), 2 * std::hypot(6.0f, 12.0f) + 2.0f);
    // The bare corners give 2 x 13.42 + 2 = 28.83 m; the rest, up to 31 m, is room for the agent's
    // radius.
    EXPECT_LT(Length(path.corners), 31.0f);
}

TEST(NavMeshPathTest, AWiderAgentKeepsFurtherFromTheWall) {
    TestContext context;
    AssetDatabase& assets = context.UseAssets(context.dataFolder());  // no project.json: the defaults
    MakeFloor(20);
    MakeLongWall();
    NavMeshPath path;
    ASSERT_TRUE(CalculatePath(kFrom, kTo, AllAreas, path));
    const float narrow = ExpectPathAround(path, kFrom, kTo, kWall, 0.5f);

    // The settings are edited in a copy, so the new radius counts only once it is handed back
    // through assets.settings(settings).
    ProjectSettings settings = assets.settings();
    settings.navigation.agentRadius = 1.2f;
    assets.settings(settings);
    ASSERT_TRUE(CalculatePath(kFrom, kTo, AllAreas, path)) << "new settings rebuild the mesh";
    const float wide = ExpectPathAround(path, kFrom, kTo, kWall, 1.2f);
    // The two range checks alone would accept 1.0 and 1.05 m, so the difference is checked as
    // well.
    EXPECT_GT(wide, narrow + 0.5f);
}

TEST(NavMeshPathTest, NoPathGivesNoCorners) {
    TestContext context;
    MakeFloor(20);
    // The island covers x 25 to 29 and z 0 to 4, 5 m beyond the floor's edge at x = 20.
    MakeFloor(4, Vector3(25, 0, 0));  // an island beyond a gap
    NavMeshPath path;
    // A stale corner is put in first, so the check below proves that a failed query empties the
    // list.
    path.corners = {Vector3::one()};
    EXPECT_FALSE(CalculatePath(kFrom, Vector3(50, 0, 50), AllAreas, path)) << "far off the mesh";
    EXPECT_TRUE(path.corners.empty());
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    // The start is over the middle of the floor but 30 m up: being above the mesh is not enough to
    // be on it.
    EXPECT_FALSE(CalculatePath(Vector3(10, 30, 10), kTo, AllAreas, path)) << "the start high above it";
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);

    // A path within the island comes first; otherwise the failure below could just mean that the
    // island has no mesh.
    ASSERT_TRUE(CalculatePath(Vector3(26, 0, 1), Vector3(28, 0, 3), AllAreas, path)) << "the island is walkable";
    EXPECT_FALSE(CalculatePath(kFrom, Vector3(27, 0, 2), AllAreas, path)) << "but cannot be reached";
    EXPECT_TRUE(path.corners.empty());
    // Both ends lie on the mesh here but on unconnected parts, which gives PathPartial, while an
    // end off the mesh gives PathInvalid.
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
}

TEST(NavMeshPathTest, TheMeshFollowsChangesToTheMarkedGeometry) {
    TestContext context;
    MakeFloor(20);
    NavMeshSystem& navigation = World::Current().GetOrAddSystem<NavMeshSystem>();
    NavMeshPath path;
    ASSERT_TRUE(CalculatePath(kFrom, kTo, AllAreas, path));
    EXPECT_EQ(path.corners.size(), 2u);
    ASSERT_TRUE(CalculatePath(kFrom, kTo, AllAreas, path));
    // Two queries, one build: the second is answered from the mesh the first one caused to be
    // built.
    EXPECT_EQ(navigation.buildCount(), 1) << "nothing changed, nothing rebuilt";

    GameObject* wall = MakeLongWall();  // added in code, after the first build
    ASSERT_TRUE(CalculatePath(kFrom, kTo, AllAreas, path));
    ExpectPathAround(path, kFrom, kTo, kWall, 0.5f);
    EXPECT_EQ(navigation.buildCount(), 2);

    // The wall's centre goes from z = 8 to z = 12. It now reaches the floor's far edge at z = 20,
    // which closes the old way round and leaves only the strip below z = 4.
    wall->transform()->position(wall->transform()->position() +
                                Vector3(0, 0, 4));  // now z in [4, 20]: round the near end
    ASSERT_TRUE(CalculatePath(kFrom, kTo, AllAreas, path));
    ExpectPathAround(path, kFrom, kTo, Footprint{9, 11, 4, 20}, 0.5f);
    for (const Vector3& corner : path.corners) EXPECT_LT(corner.z, 4.0f + 0.01f);

    wall->SetActive(false);
    ASSERT_TRUE(CalculatePath(kFrom, kTo, AllAreas, path));
    EXPECT_EQ(path.corners.size(), 2u);
    // The object is active again before its collider is disabled, so the straight path below is
    // due to the collider alone.
    wall->SetActive(true);
    wall->GetComponent<BoxCollider3D>()->enabled(false);
    ASSERT_TRUE(CalculatePath(kFrom, kTo, AllAreas, path));
    EXPECT_EQ(path.corners.size(), 2u) << "a disabled collider adds nothing";
    wall->GetComponent<BoxCollider3D>()->enabled(true);
    ASSERT_TRUE(CalculatePath(kFrom, kTo, AllAreas, path));
    // The wall has to be back in the way at this point, or the two corners after its destruction
    // would prove nothing.
    EXPECT_GE(path.corners.size(), 3u);
    Object::DestroyImmediate(wall);
    ASSERT_TRUE(CalculatePath(kFrom, kTo, AllAreas, path));
    EXPECT_EQ(path.corners.size(), 2u);

    // Editing the floor's mesh in place: raised by 3 m, the path follows it up.
    Mesh* floorMesh = GameObject::Find("Floor")->GetComponent<MeshFilter>()->sharedMesh.Get();
    for (Vector3& vertex : floorMesh->vertices) vertex.y += 3.0f;
    // The loop writes straight into the mesh's vector, so this call is what announces the edit.
    floorMesh->MarkModified();
    // The end points rise with the floor, to y = 3.
    ASSERT_TRUE(CalculatePath(Vector3(3, 3, 4), Vector3(17, 3, 4), AllAreas, path));
    EXPECT_NEAR(path.corners.back().y, 3.0f, 0.1f);
}

TEST(NavMeshPathTest, TheAreaMaskChoosesWhereAPathMayGo) {
    TestContext context;
    MakeFloor(10, Vector3(0, 0, 0), 0);
    MakeFloor(10, Vector3(10, 0, 0), 3);  // joined at x = 10
    NavMeshPath path;
    EXPECT_TRUE(CalculatePath(Vector3(2, 0, 5), Vector3(18, 0, 5), AllAreas, path));
    // Bit n of the mask admits area n, so this mask, 9, opens both floors.
    EXPECT_TRUE(CalculatePath(Vector3(2, 0, 5), Vector3(18, 0, 5), (1 << 0) | (1 << 3), path));
    EXPECT_TRUE(CalculatePath(Vector3(12, 0, 5), Vector3(18, 0, 5), 1 << 3, path));
    // The start lies on area 0, which the mask admits, but the end does not, and the query fails
    // instead of stopping at the border.
    EXPECT_FALSE(CalculatePath(Vector3(2, 0, 5), Vector3(18, 0, 5), 1 << 0, path)) << "the end lies in area 3";
    EXPECT_TRUE(path.corners.empty());
}

TEST(NavMeshPathTest, ASourceTakesItsChildrenAndTheirColliders) {
    TestContext context;
    GameObject* level = GameObject::Create("Level");
    level->AddComponent<NavMeshSource>();
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetParent(level->transform());
    // The box is 1 m high with its centre at y = -0.5, which puts its top, the walkable side, at y
    // = 0.
    ground->transform()->position(Vector3(10, -0.5f, 10));
    ground->AddComponent<BoxCollider3D>()->size = Vector3(20, 1, 20);
    // A pillar in the way, marked as an obstacle of its own; a trigger box beside it is no wall.
    GameObject* pillar = GameObject::Create("Pillar");
    pillar->transform()->SetParent(level->transform());
    pillar->transform()->position(Vector3(10, 1.5f, 10));
    auto* capsule = pillar->AddComponent<CapsuleCollider3D>();
    capsule->radius = 2.0f;
    capsule->height = 3.0f;
    pillar->AddComponent<NavMeshSource>()->mode = NavMeshSourceMode::Obstacle;
    GameObject* sensor = GameObject::Create("Sensor");
    sensor->transform()->SetParent(level->transform());
    // The trigger spans the whole width of the ground from z = 15 to 17, so as a wall it would
    // block the query along z = 16.
    sensor->transform()->position(Vector3(10, 1, 16));
    auto* trigger = sensor->AddComponent<BoxCollider3D>();
    trigger->size = Vector3(20, 2, 2);
    trigger->isTrigger = true;

    NavMeshPath path;
    ASSERT_TRUE(CalculatePath(Vector3(2, 0, 10), Vector3(18, 0, 10), AllAreas, path));
    ExpectPathAround(path, Vector3(2, 0, 10), Vector3(18, 0, 10), Footprint{8, 12, 8, 12}, 0.5f);
    ASSERT_TRUE(CalculatePath(Vector3(2, 0, 16), Vector3(18, 0, 16), AllAreas, path));
    EXPECT_EQ(path.corners.size(), 2u) << "through the trigger";

    // Without its children the level offers no ground, and the pillar's own source only adds an
    // obstacle.
    level->GetComponent<NavMeshSource>()->includeChildren = false;
    EXPECT_FALSE(CalculatePath(Vector3(2, 0, 16), Vector3(18, 0, 16), AllAreas, path))
        << "the level itself has no shape";
}

TEST(NavMeshPathTest, AMirroredMeshColliderFloorStillFacesUp) {
    TestContext context;
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->position(Vector3(10, 0, 10));
    // A scale of -1 on one axis reverses the winding of the triangles; taken as they are, they
    // would face down and give no floor to walk on.
    floor->transform()->localScale(Vector3(-1, 1, 1));
    floor->AddComponent<MeshCollider3D>()->sharedMesh = Mesh::Plane(20, 4);
    floor->AddComponent<NavMeshSource>();
    NavMeshPath path;
    ASSERT_TRUE(CalculatePath(kFrom, kTo, AllAreas, path));
    EXPECT_EQ(path.corners.size(), 2u);
}

TEST(NavMeshPathTest, SettingsThatWouldExhaustMemoryAreRefusedWithAReason) {
    TestContext context;
    AssetDatabase& assets = context.UseAssets(context.dataFolder());
    ProjectSettings settings = assets.settings();
    // 20 m / 0.002 m = 10000 cells a side, 100 million in all.
    settings.navigation.cellSize = 0.002f;  // 10000 x 10000 cells for a 20 m floor
    assets.settings(settings);
    MakeFloor(20);
    NavMeshPath path;
    EXPECT_FALSE(CalculatePath(kFrom, kTo, AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(context.log().Contains("navigation mesh not built"));
    EXPECT_NE(World::Current().GetOrAddSystem<NavMeshSystem>().lastError().find("raise navigation.cellSize"),
              std::string::npos)
        << World::Current().GetOrAddSystem<NavMeshSystem>().lastError();
    EXPECT_FALSE(CalculatePath(kFrom, kTo, AllAreas, path));
    // The failed attempt counts as a build, so a count still at 1 after the second query shows
    // that no other attempt was made.
    EXPECT_EQ(World::Current().GetOrAddSystem<NavMeshSystem>().buildCount(), 1)
        << "a failed build is not retried until something changes";

    // At 0.2 m the floor needs just 100 cells a side, and the changed settings are what allows a
    // new attempt.
    settings.navigation.cellSize = 0.2f;
    assets.settings(settings);
    EXPECT_TRUE(CalculatePath(kFrom, kTo, AllAreas, path));
}

}  // namespace
}  // namespace engine::navigation
