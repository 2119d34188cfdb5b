/*
 * Checks ray and circle queries against small scenes of static colliders with known faces. Each
 * test builds its scene, ticks the context once and only then queries. The table of rays runs
 * through one parameterised body on top of the shared row of walls. The remaining tests pin down
 * exact hit data, rays that start inside a compound shape, and circle overlaps. Whether triggers
 * are seen is a static setting on Physics2D, not an argument, so a test that depends on it sets it
 * before the query.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Physics2DBuilders.h"
#include "TestContext.h"
#include "engine/physics2d/CapsuleCollider2D.h"
#include "engine/physics2d/Physics2D.h"

namespace engine::testing {
namespace {

// A row of walls to the right of the origin: a trigger at x 2, a wall on "Ignore Raycast" at
// x 4, a wall on layer 8 at x 6 and a default wall at x 8, each 1 wide and 4 tall.
class RaycastTest : public ::testing::Test {
protected:
    void SetUp() override {
        trigger = StaticBox("Trigger", {2.0f, 0.0f}, {1.0f, 4.0f}, true);
        ignored = StaticBox("Ignored", {4.0f, 0.0f}, {1.0f, 4.0f});
        ignored->gameObject()->layer(Physics2D::kIgnoreRaycastLayer);
        layer8 = StaticBox("Layer8", {6.0f, 0.0f}, {1.0f, 4.0f});
        layer8->gameObject()->layer(8);
        wall = StaticBox("Wall", {8.0f, 0.0f}, {1.0f, 4.0f});
        // The layers are changed before this tick, so the step runs with every wall already on its
        // final layer.
        context.Tick(1);
    }
    TestContext context;
    BoxCollider2D* trigger = nullptr;
    BoxCollider2D* ignored = nullptr;
    BoxCollider2D* layer8 = nullptr;
    BoxCollider2D* wall = nullptr;
};

// One row is one ray. The mask and the trigger setting decide which walls it may see, and the
// expected wall is the nearest of those in its path.
struct RayCase {
    const char* name;
    Vector2 origin;
    Vector2 direction;
    float distance;
    int32_t mask;
    bool hitTriggers;
    const char* expected;  // nullptr: no hit
    // The x of the face the ray meets: wall centre minus half its width when coming from the left
    // (2 - 0.5 = 1.5), plus half when coming from the right (8 + 0.5 = 8.5). Unused when no hit is
    // expected.
    float hitX;
};

class RaycastCaseTest : public RaycastTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastCaseTest, FindsTheNearestColliderItIsAllowedToSee) {
    const RayCase& c = GetParam();
    // Set in every case, so that no row depends on the value an earlier one left behind.
    Physics2D::queriesHitTriggers(c.hitTriggers);
    RaycastHit2D hit;
    const bool found = Physics2D::Raycast(c.origin, c.direction, c.distance, c.mask, hit);
    // A miss must show twice, in the return value and in the hit's own conversion to bool.
    if (!c.expected) {
        EXPECT_FALSE(found);
        EXPECT_FALSE(hit);
        return;
    }
    ASSERT_TRUE(found);
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_EQ(hit.collider->name(), c.expected);
    EXPECT_NEAR(hit.point.x, c.hitX, 1e-3f);
    // The rays of the table run along x, so the gap in x is the whole distance. A direction of (5,
    // 0) still has to give 5.5 from the origin, not 1.1, which shows that distance is measured in
    // world units and not in lengths of the direction.
    EXPECT_NEAR(hit.distance, std::fabs(c.hitX - c.origin.x), 1e-3f);
}

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int32_t kDefault = Physics2D::DefaultRaycastLayers;
constexpr int32_t kAll = Physics2D::AllLayers;

// The limits sit close to the geometry: 1.4 stops just short of the trigger's face at 1.5, and a
// ray at y 3 passes over walls that end at y 2. The negative distance starts 1.5 from the wall and
// points at it, so dropping the sign would produce a hit. A start inside a wall skips that wall
// alone: from x 6 the next face is 7.5, while from x 8 nothing is left.
INSTANTIATE_TEST_SUITE_P(
    Rays, RaycastCaseTest,
    ::testing::Values(
        RayCase{"TriggersAreHitByDefault", {0, 0}, {1, 0}, 20, kDefault, true, "Trigger", 1.5f},
        RayCase{"TriggersSkippedWhenQueriesIgnoreThem", {0, 0}, {1, 0}, 20, kDefault, false, "Layer8", 5.5f},
        RayCase{"DefaultMaskLeavesOutIgnoreRaycast", {3, 0}, {1, 0}, 20, kDefault, true, "Layer8", 5.5f},
        RayCase{"AllLayersIncludesIgnoreRaycast", {3, 0}, {1, 0}, 20, kAll, true, "Ignored", 3.5f},
        RayCase{"MaskOfOneLayer", {0, 0}, {1, 0}, 20, 1 << 8, true, "Layer8", 5.5f},
        RayCase{"MaskWithoutLayer8", {5, 0}, {1, 0}, 20, 1, true, "Wall", 7.5f},
        RayCase{"DirectionNeedNotBeUnit", {0, 0}, {5, 0}, 20, kDefault, false, "Layer8", 5.5f},
        RayCase{"FromTheOtherSide", {20, 0}, {-1, 0}, 20, kDefault, true, "Wall", 8.5f},
        RayCase{"TooShort", {0, 0}, {1, 0}, 1.4f, kDefault, true, nullptr, 0},
        RayCase{"InfiniteDistance", {-500, 0}, {1, 0}, kInf, 1, false, "Wall", 7.5f},
        RayCase{"StartingInsideSkipsThatCollider", {6, 0}, {1, 0}, 20, kDefault, true, "Wall", 7.5f},
        RayCase{"StartingInsideTheOnlyCollider", {8, 0}, {1, 0}, 20, kDefault, true, nullptr, 0},
        RayCase{"ZeroDirection", {0, 0}, {0, 0}, 20, kDefault, true, nullptr, 0},
        RayCase{"ZeroDistance", {0, 0}, {1, 0}, 0, kDefault, true, nullptr, 0},
        RayCase{"NegativeDistance", {10, 0}, {-1, 0}, -5, kDefault, true, nullptr, 0},
        RayCase{"NaNDistance", {0, 0}, {1, 0}, std::numeric_limits<float>::quiet_NaN(), kDefault, true, nullptr, 0},
        RayCase{"PassesAboveEverything", {0, 3}, {1, 0}, 20, kAll, true, nullptr, 0}),
    [](const ::testing::TestParamInfo<RayCase>& info) { return std::string(info.param.name); });

TEST_F(RaycastTest, ReportsPointNormalDistanceAndFraction) {
    RaycastHit2D hit;
    // The face is at 8.5, so the ray travels 20 - 8.5 = 11.5 of its 40 units, a fraction of
    // 0.2875. The normal points back towards where the ray came from.
    ASSERT_TRUE(Physics2D::Raycast(Vector2(20.0f, 1.0f), Vector2(-1.0f, 0.0f), 40.0f, hit));
    EXPECT_EQ(hit.collider, wall);
    EXPECT_TRUE(hit.point == Vector2(8.5f, 1.0f));
    EXPECT_TRUE(hit.normal == Vector2(1.0f, 0.0f));
    EXPECT_NEAR(hit.distance, 11.5f, 1e-4f);
    EXPECT_NEAR(hit.fraction, 11.5f / 40.0f, 1e-5f);

    // Seen from above, the wall's top is at y 2, 8 units below the start. The two calls after it
    // bracket that length: 8.5 reaches the top, 7.5 ends at y 2.5.
    ASSERT_TRUE(Physics2D::Raycast(Vector2(8.0f, 10.0f), Vector2::down(), 20.0f, hit));
    EXPECT_TRUE(hit.normal == Vector2(0.0f, 1.0f));
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-4f);
    EXPECT_TRUE(Physics2D::Raycast(Vector2(8.0f, 10.0f), Vector2::down(), 8.5f, Physics2D::AllLayers));
    EXPECT_FALSE(Physics2D::Raycast(Vector2(8.0f, 10.0f), Vector2::down(), 7.5f, Physics2D::AllLayers));
}

// The capsule is 1 wide and 3 tall around y 2, so its ends are circles of radius 0.5 centred at y
// 1 and y 3. At x 0.45 the start lies outside both circles but inside the capsule, and the lower
// circle would be met at about y 1.22 if the parts were judged one by one.
TEST(Raycast2DTest, RayFromInsideACapsuleSeesNoneOfItsParts) {
    TestContext context;
    Floor();
    auto* capsule = Place("Player", {0.0f, 2.0f})->AddComponent<CapsuleCollider2D>();
    capsule->size = {1.0f, 3.0f};
    context.Tick(1);
    // From the middle of the straight part the ray would otherwise enter the lower end circle.
    RaycastHit2D hit;
    ASSERT_TRUE(Physics2D::Raycast(Vector2(0.45f, 2.0f), Vector2::down(), 5.0f, hit));
    EXPECT_EQ(hit.collider->name(), "Floor");
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    // From outside, the same capsule is hit normally, at its top: 2 + 1.5 = 3.5.
    ASSERT_TRUE(Physics2D::Raycast(Vector2(0.0f, 5.0f), Vector2::down(), 5.0f, hit));
    EXPECT_EQ(hit.collider, capsule);
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-4f);
}

TEST(OverlapCircle2DTest, FindsGroundUnderFeetWithinItsMask) {
    TestContext context;
    BoxCollider2D* floor = Floor();
    StaticBox("Pickup", {5.0f, 0.5f}, {1.0f, 1.0f}, true);
    context.Tick(1);
    // The floor's top is y 0. A circle of radius 0.1 at y 0.05 reaches down to -0.05 and touches
    // it; at y 0.2 it ends at 0.1 and misses.
    EXPECT_EQ(Physics2D::OverlapCircle(Vector2(0.0f, 0.05f), 0.1f), floor);
    EXPECT_EQ(Physics2D::OverlapCircle(Vector2(0.0f, 0.2f), 0.1f), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle(Vector2(0.0f, 0.05f), 0.1f, 1 << 8), nullptr);
    // The pickup's top is at y 1 and the circle reaches down to 0.9. The floor is far below it, so
    // only the trigger can be found, and turning triggers off leaves nothing.
    EXPECT_NE(Physics2D::OverlapCircle(Vector2(5.0f, 1.2f), 0.3f), nullptr);
    Physics2D::queriesHitTriggers(false);
    EXPECT_EQ(Physics2D::OverlapCircle(Vector2(5.0f, 1.2f), 0.3f), nullptr);
    // Right over the floor, which is no trigger, so the negative radius alone has to account for
    // the empty result.
    EXPECT_EQ(Physics2D::OverlapCircle(Vector2(0.0f, 0.05f), -1.0f), nullptr);
}

}  // namespace
}  // namespace engine::testing
