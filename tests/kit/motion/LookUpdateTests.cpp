/*
 * Ticks a LookUpdate component and checks how far it turns another object towards a goal. Looker
 * puts the component on a sign in the camera's view, while the turret it turns and the goal lie 50
 * below, so what counts is whether the sign is seen, not the turret. The tests change the
 * renderer, position, SmoothTime or LookOutsideTheCamera between ticks and read the turret's
 * rotation. The order of ticks matters, since a change in visibility acts one frame after it
 * happens.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MoverTest.h"
#include "engine/math/Quaternion.h"
#include "engine/mesh/Mesh.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Screen.h"
#include "kit/motion/LookUpdate.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::Quaternion;
using engine::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The camera at the origin looks along +Z: a sign 10 ahead is in view, one 100 to the side is not.
class LookUpdateTest : public MoverTest {
protected:
    // Screen is global state that outlives a test, so it is reset on both sides and nothing set
    // elsewhere can change what the camera sees.
    void SetUp() override { engine::Screen::Reset(); }
    void TearDown() override { engine::Screen::Reset(); }

    LookUpdate* Looker(bool withRenderer) {
        engine::GameObject* sign = Place("Sign", kInView);
        if (withRenderer) {
            sign->AddComponent<engine::MeshFilter>()->sharedMesh = engine::Mesh::Cube(1.0f);
            sign->AddComponent<engine::MeshRenderer>();
        }
        auto* looker = sign->AddComponent<LookUpdate>();
        looker->Object = turret;
        looker->Target.Constance = goal;
        looker->SmoothTime = Constant(90.0f);  // 22.5 degrees a frame
        return looker;
    }
    float TurnedDegrees() const { return Vector3::Angle(Vector3::forward(), turret->transform()->forward()); }

    static constexpr Vector3 kInView{0, 0, 10};
    static constexpr Vector3 kOffScreen{100, 0, 10};
    // The context is a member of the base class and so is built before these objects are created.
    engine::Camera* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    engine::GameObject* turret = Place("Turret", Vector3(0, -50, 0));
    engine::GameObject* goal = Place("Goal", Vector3(10, -50, 0));
};

// Visibility is learnt after the frame's updates, so the first frame does not turn.
TEST_F(LookUpdateTest, TurnsOnlyWhileItsRendererIsSeenUnlessToldToLookOutside) {
    LookUpdate* looker = Looker(true);
    EXPECT_THAT(WarningsOf(*looker), IsEmpty());
    context.Tick();
    EXPECT_TRUE(looker->IsVisible);
    EXPECT_NEAR(TurnedDegrees(), 0.0f, 0.01f);
    context.Tick();
    EXPECT_NEAR(TurnedDegrees(), 22.5f, 0.01f);
    // The sign was seen at the end of frame two, so frame three still turns, from 22.5 to 45
    // degrees, and learns afterwards that it is hidden.
    looker->transform()->position(kOffScreen);
    context.Tick();
    EXPECT_FALSE(looker->IsVisible);
    context.Tick(3);
    EXPECT_NEAR(TurnedDegrees(), 45.0f, 0.01f) << "off screen it rests";
    // Three more steps of 22.5 degrees would reach 112.5; the goal lies at 90, and the turn must
    // stop there.
    looker->LookOutsideTheCamera = true;
    context.Tick(3);
    EXPECT_EQ(turret->transform()->forward(), Vector3::right()) << "and never beyond the target";
}

TEST_F(LookUpdateTest, KeepsItsOwnUpAndLooksInFullThreeDimensions) {
    LookUpdate* looker = Looker(false);
    looker->LookOutsideTheCamera = true;
    // 2500 degrees a frame is more than a turn can need, so a single tick shows the final pose.
    looker->SmoothTime = Constant(10000.0f);
    looker->transform()->rotation(Quaternion::Euler(0, 0, 90));
    // Seen from the turret at (0, -50, 0) the goal is now (0, 10, 10) away, above as well as
    // ahead.
    goal->transform()->position(Vector3(0, -40, 10));
    context.Tick();
    EXPECT_EQ(turret->transform()->forward(), Vector3(0, 10, 10).normalized());
    EXPECT_EQ(turret->transform()->up(), Vector3::left()) << "the looker's own up, which is square to the view";
}

TEST_F(LookUpdateTest, WithoutARendererOrObjectsItIsReportedAndRests) {
    LookUpdate* looker = Looker(false);
    looker->Object = nullptr;
    EXPECT_THAT(WarningsOf(*looker),
                ElementsAre("Object is not set: nothing turns",
                            "LookOutsideTheCamera is off and the object has no renderer: it is never visible, so it "
                            "never turns"));
    // This takes visibility out of the question, so the ticks below rest on the null Object first
    // and on the null Target after it.
    looker->LookOutsideTheCamera = true;
    context.Tick(2);
    looker->Object = turret;
    looker->Target.Constance = nullptr;
    goal->transform()->position(PositionOf(turret));
    context.Tick(2);
    EXPECT_EQ(turret->transform()->rotation(), Quaternion::identity());
}

}  // namespace
}  // namespace QuorvelGameKit::testing
