/*
 * Checks that 2D colliders follow a negative scale of their object or of its parent. A table of
 * cases builds one off-centre outline each, and a shared test casts one ray through the mirrored
 * place and one through the place where the outline would lie without the flip. A separate test
 * flips a sleeping body while the simulation runs, lets it fall off its ledge, then flips it back.
 * Rays are cast after a tick, so they meet the outlines as the last step left them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Physics2DBuilders.h"
#include "TestContext.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/CapsuleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/Physics2D.h"

namespace engine::testing {
namespace {

// A collider whose outline lies off its object's origin, on an object with a negative scale:
// a ray through the mirrored place hits it where expected, one through the unmirrored place
// finds nothing.
struct MirrorCase {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores, as GoogleTest demands.
    const char* name;
    Vector3 scale;
    // Builds the outline under the given object and returns the collider the ray must report,
    // which may sit on a child.
    std::function<Collider2D*(GameObject&)> add;
    Vector2 hitFrom;
    // The start of a ray through the unmirrored place. It uses the same direction and must hit
    // nothing within 10.
    Vector2 missFrom;
    Vector2 direction;
    Vector2 point;  // where the ray from hitFrom meets the outline
};

class MirrorTest : public ::testing::TestWithParam<MirrorCase> {};

TEST_P(MirrorTest, OutlineLiesOnTheMirroredSide) {
    const MirrorCase& c = GetParam();
    TestContext context;
    GameObject* object = Place("Flipped", {0.0f, 0.0f});
    // The scale is set before the collider is added, so these cases cover a collider born
    // mirrored; the run-time flip has its own test below.
    object->transform()->localScale(c.scale);
    Collider2D* collider = c.add(*object);
    context.Tick(1);
    RaycastHit2D hit;
    ASSERT_TRUE(Physics2D::Raycast(c.hitFrom, c.direction, 10.0f, hit));
    // Comparing the collider matters for the child case, where the hit must name the child's box.
    EXPECT_EQ(hit.collider, collider);
    EXPECT_NEAR(hit.point.x, c.point.x, 1e-3f);
    EXPECT_NEAR(hit.point.y, c.point.y, 1e-3f);
    // Catches an outline that ignores the sign of the scale, or one that was added a second time
    // instead of moved.
    EXPECT_FALSE(Physics2D::Raycast(c.missFrom, c.direction, 10.0f)) << "nothing is left on the unmirrored side";
}

// A box with half extents of 0.25, which is where the 0.25 in the expected points comes from. It
// must be off-centre, since a centred box looks the same mirrored.
Collider2D* OffsetBox(GameObject& o, Vector2 offset) {
    auto* box = o.AddComponent<BoxCollider2D>();
    box->size = {0.5f, 0.5f};
    box->offset = offset;
    return box;
}

// The expected points are worked out by hand as (position + offset) times scale, then moved to the
// face that the ray meets first.
INSTANTIATE_TEST_SUITE_P(Shapes, MirrorTest,
                         ::testing::Values(MirrorCase{"BoxOnX",
                                                      {-1.0f, 1.0f, 1.0f},
                                                      [](GameObject& o) {
                                                          // The centre goes from x = 1 to -1 and the height
                                                          // stays, so a ray down at x = -1 meets the top at y
                                                          // = 0.25.
                                                          return OffsetBox(o, {1.0f, 0.0f});
                                                      },
                                                      {-1.0f, 5.0f},
                                                      {1.0f, 5.0f},
                                                      Vector2::down(),
                                                      {-1.0f, 0.25f}},
                                           MirrorCase{"BoxOnXScaledTwice",
                                                      {-2.0f, 1.0f, 1.0f},
                                                      [](GameObject& o) {
                                                          // The centre lands at 1 * -2 = -2 and the width
                                                          // grows to 1, so the box spans -2.5 to -1.5. The ray
                                                          // at -2.4 lies outside the -2.25 to -1.75 of an
                                                          // unscaled width, so it checks the size as well as
                                                          // the place.
                                                          return OffsetBox(o, {1.0f, 0.0f});
                                                      },
                                                      {-2.4f, 5.0f},
                                                      {2.0f, 5.0f},
                                                      Vector2::down(),
                                                      {-2.4f, 0.25f}},
                                           MirrorCase{"BoxOnY",
                                                      {1.0f, -1.0f, 1.0f},
                                                      [](GameObject& o) {
                                                          // Flipped on y, the centre lies at (0, -1). The ray
                                                          // runs to the right, since a vertical one through x
                                                          // = 0 would meet the box on either side; it hits the
                                                          // left face at x = -0.25.
                                                          return OffsetBox(o, {0.0f, 1.0f});
                                                      },
                                                      {-5.0f, -1.0f},
                                                      {-5.0f, 1.0f},
                                                      Vector2::right(),
                                                      {-0.25f, -1.0f}},
                                           MirrorCase{"Circle",
                                                      {-1.0f, 1.0f, 1.0f},
                                                      [](GameObject& o) {
                                                          // The centre moves to x = -1 and the top is one
                                                          // radius above it, at y = 0.25. The negative scale
                                                          // must not turn the radius negative.
                                                          auto* circle = o.AddComponent<CircleCollider2D>();
                                                          circle->radius = 0.25f;
                                                          circle->offset = {1.0f, 0.0f};
                                                          return circle;
                                                      },
                                                      {-1.0f, 5.0f},
                                                      {1.0f, 5.0f},
                                                      Vector2::down(),
                                                      {-1.0f, 0.25f}},
                                           MirrorCase{"Capsule",
                                                      {-1.0f, 1.0f, 1.0f},
                                                      [](GameObject& o) {
                                                          // The full height is 1, so the top of the mirrored
                                                          // capsule is at y = 0.5, above its centre at x = -1.
                                                          auto* capsule = o.AddComponent<CapsuleCollider2D>();
                                                          capsule->size = {0.5f, 1.0f};
                                                          capsule->offset = {1.0f, 0.0f};
                                                          return capsule;
                                                      },
                                                      {-1.0f, 5.0f},
                                                      {1.0f, 5.0f},
                                                      Vector2::down(),
                                                      {-1.0f, 0.5f}},
                                           MirrorCase{"Edge",
                                                      {-1.0f, 1.0f, 1.0f},
                                                      [](GameObject& o) {
                                                          // The points become (-0.5, 0) and (-1.5, 1). Halfway
                                                          // between them, at x = -1, the line is at y = 0.5.
                                                          auto* edge = o.AddComponent<EdgeCollider2D>();
                                                          edge->points = {{0.5f, 0.0f}, {1.5f, 1.0f}};
                                                          return edge;
                                                      },
                                                      {-1.0f, 5.0f},
                                                      {1.0f, 5.0f},
                                                      Vector2::down(),
                                                      {-1.0f, 0.5f}},
                                           MirrorCase{"EdgeHitFromBelowToo",
                                                      {-1.0f, 1.0f, 1.0f},
                                                      [](GameObject& o) {
                                                          // The same slope met from below. A mirror swaps the
                                                          // left and right side of a line, so an edge that was
                                                          // solid on one side only would fail this case or the
                                                          // one before it.
                                                          auto* edge = o.AddComponent<EdgeCollider2D>();
                                                          edge->points = {{0.5f, 0.0f}, {1.5f, 1.0f}};
                                                          return edge;
                                                      },
                                                      {-1.0f, -5.0f},
                                                      {1.0f, -5.0f},
                                                      Vector2::up(),
                                                      {-1.0f, 0.5f}},
                                           MirrorCase{"ChildUnderAFlippedParent",
                                                      {-1.0f, 1.0f, 1.0f},
                                                      [](GameObject& o) {
                                                          // The flip comes from the parent alone, the child's
                                                          // own scale is left as it was. The box centre is at
                                                          // 1 + 0.5 = 1.5 in the parent's space and so at x =
                                                          // -1.5 in the world.
                                                          GameObject* child = Place("Hand", {0.0f, 0.0f});
                                                          child->transform()->SetParent(o.transform(), false);
                                                          // Set after the parent is attached, so that it
                                                          // counts in the parent's flipped space.
                                                          child->transform()->localPosition(Vector3(1.0f, 0.0f, 0.0f));
                                                          return OffsetBox(*child, {0.5f, 0.0f});
                                                      },
                                                      {-1.5f, 5.0f},
                                                      {1.5f, 5.0f},
                                                      Vector2::down(),
                                                      {-1.5f, 0.25f}}),
                         [](const ::testing::TestParamInfo<MirrorCase>& info) { return std::string(info.param.name); });

// A character whose feet stand off its origin, beside a ledge that ends at x = 0: facing one way
// they are over the ledge, turned round they are not.
struct LedgeWalker {
    Rigidbody2D* body;
    BoxCollider2D* feet;
};

// The box reaches from the origin's height upwards, so the walker stands with its origin at y = 0.
// Unturned, its feet are over the ledge; turned, they cover x from 0.5 to 1.5, past the end at 0.
LedgeWalker WalkerBesideALedge() {
    StaticBox("Ledge", {-10.0f, -0.5f}, {20.0f, 1.0f});  // top at y = 0, for x up to 0
    GameObject* object = Place("Walker", {0.0f, 0.0f});
    auto* body = object->AddComponent<Rigidbody2D>();
    // Without this the walker could tip, and the position of its origin would no longer tell
    // whether its feet are held.
    body->freezeRotation = true;
    auto* feet = object->AddComponent<BoxCollider2D>();
    feet->offset = {-1.0f, 0.5f};  // over x in [-1.5, -0.5]
    return {body, feet};
}

TEST(Mirror2DTest, TurningRoundAtRunTimeCarriesTheCollidersToTheOtherSide) {
    TestContext context;
    const LedgeWalker walker = WalkerBesideALedge();
    context.Tick(50);
    ASSERT_NEAR(PositionOf(walker.body).y, 0.0f, 0.02f) << "standing on the ledge";
    // The flip below must reach a body that has gone to sleep, so the test makes sure that it has.
    ASSERT_FALSE(walker.body->IsAwake());

    // Nothing but the scale changes: no velocity is given and no wake-up is asked for, so the
    // scale alone has to get the body moving.
    walker.body->transform()->localScale(Vector3(-1.0f, 1.0f, 1.0f));
    context.Tick(1);
    RaycastHit2D hit;
    // The ledge ends at x = 0, so the turned feet are the one thing a ray down at x = 1 can meet.
    ASSERT_TRUE(Physics2D::Raycast(Vector2(1.0f, 5.0f), Vector2::down(), 10.0f, hit));
    EXPECT_EQ(hit.collider, walker.feet) << "the feet moved to x = 1 at the next step";
    context.Tick(25);
    EXPECT_LT(PositionOf(walker.body).y, -1.0f) << "nothing holds the turned feet: it falls";

    // Lifted above the ledge with the falling speed cleared and the scale restored, with no tick
    // in between, so that the next step starts from rest with the feet over the ledge.
    walker.body->transform()->position(Vector3(0.0f, 3.0f, 0.0f));
    walker.body->velocity(Vector2::zero());
    walker.body->transform()->localScale(Vector3(1.0f, 1.0f, 1.0f));
    context.Tick(100);
    EXPECT_NEAR(PositionOf(walker.body).y, 0.0f, 0.02f) << "turned back, it lands on the ledge again";
}

}  // namespace
}  // namespace engine::testing
