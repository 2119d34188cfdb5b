/*
 * Checks that ITweenLookUpdate turns its object towards a look target, and under which conditions
 * it holds still. Each test builds a turret facing +Z with the beacon at its right, ticks a few
 * frames and compares the forward direction, where +X means fully turned and +Z not turned.
 * Visibility depends on the camera created in SetUp and on the mesh and renderer each turret is
 * given.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MotionTest.h"
#include "engine/mesh/Mesh.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Screen.h"
#include "kit/motion/ITweenLookUpdate.h"

namespace QuorvelGameKit::testing {
namespace {

using ::testing::HasSubstr;

// The default camera at the origin looks along +Z: a turret 10 units ahead is in view, one 100
// units to the side is not. The beacon stands 10 units to the turret's right.
class ITweenLookUpdateTest : public MotionTest {
protected:
    void SetUp() override {
        // The screen state is static and outlives a single test, so it is reset before and after
        // each one.
        engine::Screen::Reset();
        engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        beacon = engine::GameObject::Create("Beacon");
    }
    void TearDown() override { engine::Screen::Reset(); }

    ITweenLookUpdate* MakeTurret(const engine::Vector3& at, bool outside, const char* axis = "") {
        return Make<ITweenLookUpdate>("Turret", [&](ITweenLookUpdate& l) {
            l.transform()->position(at);
            l.gameObject()->AddComponent<engine::MeshFilter>()->sharedMesh = engine::Mesh::Cube(1.0f);
            l.gameObject()->AddComponent<engine::MeshRenderer>();
            // The beacon is placed relative to the turret, so a finished turn faces (1, 0, 0)
            // wherever the turret stands.
            beacon->transform()->position(at + engine::Vector3(10.0f, 0.0f, 0.0f));
            l.Target = l.gameObject();
            l.LookTarget.Constance = beacon;
            l.Axis = axis;
            l.LookOutsideTheCamera = outside;
        });
    }
    static engine::Vector3 Forward(const ITweenLookUpdate& l) { return l.transform()->forward(); }

    engine::GameObject* beacon = nullptr;
};

TEST_F(ITweenLookUpdateTest, TurnsOnlyWhileItsRendererIsInViewUnlessToldToLookOutsideTheCamera) {
    struct Case {
        const char* name;
        engine::Vector3 at;
        bool outside;
        bool turns;
    };
    const Case cases[] = {
        {"in view", {0.0f, 0.0f, 10.0f}, false, true},
        {"off screen", {100.0f, 0.0f, 10.0f}, false, false},
        {"off screen, looking outside the camera", {100.0f, 0.0f, 10.0f}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ITweenLookUpdate* turret = MakeTurret(c.at, c.outside);
        context.Tick(3);
        // The cases stand at x 0 or 100, so 50 merely tells them apart. IsVisible must stay false
        // for the third case too: looking outside the camera permits the turn without making the
        // turret count as seen.
        EXPECT_EQ(turret->IsVisible, c.at.x < 50.0f);
        EXPECT_TRUE(Near(Forward(*turret), c.turns ? engine::Vector3(1, 0, 0) : engine::Vector3(0, 0, 1)));
        engine::Object::DestroyImmediate(turret->gameObject());
    }
}

TEST_F(ITweenLookUpdateTest, ATurretBroughtIntoViewStartsTurning) {
    ITweenLookUpdate* turret = MakeTurret({100.0f, 0.0f, 10.0f}, false);
    context.Tick(3);
    EXPECT_TRUE(Near(Forward(*turret), {0.0f, 0.0f, 1.0f}));
    turret->transform()->position({0.0f, 0.0f, 10.0f});
    // The beacon moves as well, to stay 10 units to the right, so that the finished turn is again
    // towards +X.
    beacon->transform()->position({10.0f, 0.0f, 10.0f});
    context.Tick(3);
    EXPECT_TRUE(Near(Forward(*turret), {1.0f, 0.0f, 0.0f}));
}

TEST_F(ITweenLookUpdateTest, ItsTimeSetsTheShareOfTheTurnEachFrame) {
    ITweenLookUpdate* turret = MakeTurret({0.0f, 0.0f, 10.0f}, true, "y");
    turret->Time.FloatValue = 0.04f;  // half the remaining turn per 0.02 s frame
    context.Tick(2);
    // The whole turn is 90 degrees. The first frame covers half, 45, and the second half of the
    // remaining 45, which makes 67.5.
    EXPECT_NEAR(turret->transform()->eulerAngles().y, 67.5f, 0.1f);
}

TEST_F(ITweenLookUpdateTest, BrokenSettingsWarnAndMakeNoStepRatherThanAWarningEveryFrame) {
    // Three settings are broken at once: an axis of "w", a negative time and a look target read
    // from a variable that is not set. Each needs its own warning, so one fault must not hide the
    // others.
    ITweenLookUpdate* turret = MakeTurret({0.0f, 0.0f, 10.0f}, true, "w");
    turret->Time.FloatValue = -1.0f;
    turret->LookTarget.Mode = 1;
    const std::string warnings = ::testing::PrintToString(Warnings(*turret));
    EXPECT_THAT(warnings, HasSubstr("Axis must be"));
    EXPECT_THAT(warnings, HasSubstr("Time must be 0 or more"));
    EXPECT_THAT(warnings, HasSubstr("LookTarget"));
    context.Tick(3);
    EXPECT_TRUE(Near(Forward(*turret), {0.0f, 0.0f, 1.0f}));
    // The faults are reported through CollectWarnings alone. A step attempted with them could log
    // again every frame, so the log must hold no mention of LookUpdate after three frames.
    EXPECT_FALSE(context.log().Contains("LookUpdate"));

    turret->Axis = "";
    turret->LookTarget.Mode = 0;
    beacon->SetActive(true);
    engine::Object::DestroyImmediate(beacon);
    context.Tick();
    EXPECT_TRUE(Near(Forward(*turret), {0.0f, 0.0f, 1.0f})) << "a look target that is gone turns nothing";
}

}  // namespace
}  // namespace QuorvelGameKit::testing
