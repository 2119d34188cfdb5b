#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "GameTest.h"
#include "ScooterRig.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/Scooter.h"

namespace game_testing {
namespace {

using engine::Quaternion;
using engine::RigidbodyConstraints;
using engine::Vector3;

// One physics step per frame of 0.02 s: the drive follows its input by 4 % a step.
constexpr double kFollow = 0.04;
const RigidbodyConstraints kHover = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;

// The drive after `steps` steps of following `input` from 0: a first-order lag held in [0, 1].
double DriveAfter(int steps, double input) {
    if (input <= 0.0) return 0.0;
    return std::min(1.0, input * (1.0 - std::pow(1.0 - kFollow, steps)));
}

// What the drive added to the X velocity over the steps 1..steps.
double DriveSum(int steps, double input) {
    double sum = 0.0;
    for (int m = 1; m <= steps; ++m) sum += DriveAfter(m, input);
    return sum;
}

class ScooterTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        UseInstantAxes();
    }
};

struct DriveCase {
    const char* name;
    bool held;
    const char* horizontalKey;
    const char* verticalKey;
    float input;  // the expected _HoriInput
    float vertical;
};

class ScooterDriveTest : public ScooterTest, public ::testing::WithParamInterface<DriveCase> {};

// The body hovers 1.5 above the floor with its height frozen and no gravity, so nothing but the
// drive changes its X velocity. The first frame's step still has no input and no ground (both
// come from the frame's Update), so after N frames the drive has followed for N - 1 steps.
TEST_P(ScooterDriveTest, TheDriveFollowsTheInputWithALagAndAddsToTheVelocityOnTheGround) {
    const DriveCase& drive = GetParam();
    constexpr int kFrames = 40;
    MakeFloor();
    ScooterRig rig = MakeScooter(Vector3(-100, 1.5f, 0), false, kHover);
    rig.rb->velocity(Vector3(3, 0, 0));
    if (drive.held) rig.scooter->Click();
    if (drive.horizontalKey)
        engine::World::Current().GetOrAddSystem<engine::InputSystem>().PressKey(drive.horizontalKey);
    if (drive.verticalKey) engine::World::Current().GetOrAddSystem<engine::InputSystem>().PressKey(drive.verticalKey);

    context.Tick(kFrames);
    EXPECT_EQ(rig.scooter->_HoriInput, drive.input);
    EXPECT_EQ(rig.scooter->_VertInput, drive.vertical);
    EXPECT_TRUE(rig.scooter->_ground);
    EXPECT_LE(rig.scooter->_deltaAccelaration, 1.0f);
    EXPECT_NEAR(rig.scooter->_deltaAccelaration, DriveAfter(kFrames - 1, drive.input), 1e-5);
    EXPECT_NEAR(rig.velocity().x, 3.0 + DriveSum(kFrames - 1, drive.input), 1e-3);
    EXPECT_TRUE(rig.mesh->transform()->position() == rig.body->transform()->position());
}

INSTANTIATE_TEST_SUITE_P(Inputs, ScooterDriveTest,
                         ::testing::Values(DriveCase{"HeldControl", true, nullptr, "up", 1.0f, 1.0f},
                                           DriveCase{"HeldControlAndAxisRight", true, "right", nullptr, 2.0f, 0.0f},
                                           DriveCase{"AxisLeftAlone", false, "left", nullptr, -1.0f, 0.0f}),
                         [](const ::testing::TestParamInfo<DriveCase>& info) { return std::string(info.param.name); });

TEST_F(ScooterTest, AfterReleaseTheDriveDecaysAndALeftAxisEndsItWithoutBraking) {
    MakeFloor();
    ScooterRig rig = MakeScooter(Vector3(-100, 1.5f, 0), false, kHover);
    rig.scooter->Click();
    context.Tick(30);
    rig.scooter->Release();
    rig.scooter->Release();
    // The next step still follows the held control: the release reaches _HoriInput in that
    // frame's Update.
    context.Tick(1);
    EXPECT_EQ(rig.scooter->_ButtonInput, 0.0f);
    EXPECT_NEAR(rig.scooter->_deltaAccelaration, DriveAfter(30, 1.0), 1e-5);
    float previousDrive = rig.scooter->_deltaAccelaration;
    float previousSpeed = rig.velocity().x;
    for (int frame = 0; frame < 20; ++frame) {
        context.Tick(1);
        EXPECT_NEAR(rig.scooter->_deltaAccelaration, previousDrive * (1.0 - kFollow), 1e-6);
        EXPECT_NEAR(rig.velocity().x, previousSpeed + rig.scooter->_deltaAccelaration, 1e-4);
        previousDrive = rig.scooter->_deltaAccelaration;
        previousSpeed = rig.velocity().x;
    }

    engine::World::Current().GetOrAddSystem<engine::InputSystem>().PressKey("left");
    context.Tick(40);
    EXPECT_EQ(rig.scooter->_HoriInput, -1.0f);
    EXPECT_EQ(rig.scooter->_deltaAccelaration, 0.0f);
    const float coasting = rig.velocity().x;
    EXPECT_GT(coasting, previousSpeed);
    context.Tick(10);
    EXPECT_EQ(rig.scooter->_deltaAccelaration, 0.0f);
    EXPECT_FLOAT_EQ(rig.velocity().x, coasting) << "no reverse drive, no braking";
}

// Three scooters over three strips of floor: ground within reach, ground too far below, and
// ground within reach on a layer outside the mask. Each visible body starts tilted by 40 degrees.
TEST_F(ScooterTest, TheGroundProbeDecidesWhetherTheDrivePushesAndHowTheBodyTurns) {
    struct ProbeCase {
        const char* name;
        float height;  // of the body's centre above the floor
        int floorLayer;
        bool ground;
    };
    const ProbeCase cases[] = {
        {"floor in reach", 1.0f, kGroundLayer, true},
        {"floor too far", 2.5f, kGroundLayer, false},
        {"floor on another layer", 1.0f, 0, false},
    };
    const Quaternion tilted = Quaternion::Euler(0, 0, 40);
    std::vector<ScooterRig> rigs;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const float z = 10.0f * static_cast<float>(i);
        MakeBlock("Strip", Vector3(0, -0.5f, z), Vector3(400, 1, 4), Quaternion::identity(), cases[i].floorLayer);
        rigs.push_back(MakeScooter(Vector3(-100, cases[i].height, z), false));
        rigs.back().mesh->transform()->rotation(tilted);
        rigs.back().scooter->Click();
    }

    context.Tick(1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const Scooter& scooter = *rigs[i].scooter;
        EXPECT_EQ(scooter._ground, cases[i].ground);
        const Quaternion turned = rigs[i].mesh->transform()->rotation();
        if (cases[i].ground) {
            const Quaternion target = Quaternion::FromToRotation(tilted * Vector3::up(), Vector3::up()) * tilted;
            EXPECT_TRUE(turned == Quaternion::Lerp(tilted, target, 0.02f * 3.0f));
        } else {
            EXPECT_TRUE(turned == Quaternion::Lerp(tilted, Quaternion::identity(), 0.02f)) << "rights itself slowly";
        }
    }

    // Ten frames of falling: the extra 0.2 a step goes on in the air and on the ground alike.
    constexpr int kFrames = 10;
    context.Tick(kFrames - 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const Scooter& scooter = *rigs[i].scooter;
        EXPECT_EQ(scooter._ground, cases[i].ground);
        EXPECT_NEAR(scooter._deltaAccelaration, DriveAfter(kFrames - 1, 1.0), 1e-5) << "smoothed in the air too";
        EXPECT_NEAR(rigs[i].velocity().y, -Scooter::kExtraGravity * kFrames, 1e-4);
        EXPECT_NEAR(rigs[i].velocity().x, cases[i].ground ? DriveSum(kFrames - 1, 1.0) : 0.0, 1e-4);
    }
}

// The turn towards the ground is made in world space on top of the body's rotation, so a body
// facing sideways ends with its up on the slope's normal and keeps facing sideways.
TEST_F(ScooterTest, OnASlopeTheVisibleBodyTiltsUntilItsUpMeetsTheNormal) {
    const Quaternion slope = Quaternion::Euler(0, 0, 20);
    MakeBlock("Slope", Vector3::zero(), Vector3(40, 1, 10), slope);
    const Vector3 normal = slope * Vector3::up();
    const Vector3 above = slope * Vector3(0, 0.5f, 0) + normal * 1.0f;
    ScooterRig rig = MakeScooter(above, false, RigidbodyConstraints::FreezeAll);
    const Quaternion facingSideways = Quaternion::Euler(0, 90, 0);
    rig.mesh->transform()->rotation(facingSideways);

    context.Tick(1);
    EXPECT_TRUE(rig.scooter->_ground);
    EXPECT_TRUE(rig.mesh->transform()->position() == above);
    const Quaternion target = Quaternion::FromToRotation(Vector3::up(), normal) * facingSideways;
    EXPECT_TRUE(rig.mesh->transform()->rotation() == Quaternion::Lerp(facingSideways, target, 0.06f));

    context.Tick(150);
    EXPECT_TRUE(rig.scooter->_ground);
    EXPECT_LT(Vector3::Angle(rig.mesh->transform()->up(), normal), 0.5f);
    EXPECT_LT(Vector3::Angle(rig.mesh->transform()->forward(), slope * Vector3::right()), 0.5f)
        << "still facing along X, now up the slope";
}

// A real ride: the ball rolls on the floor under the engine's gravity and the extra pull.
TEST_F(ScooterTest, RidingOnTheFloorGainsSpeedAndStopModeBringsItToRest) {
    MakeFloor();
    ScooterRig rig = MakeScooter(Vector3(-150, 0.5f, 0));
    rig.scooter->Click();
    context.Tick(100);
    EXPECT_TRUE(rig.scooter->_ground);
    EXPECT_GT(rig.velocity().x, 10.0f);
    EXPECT_NEAR(rig.body->transform()->position().y, 0.5f, 0.05f) << "on the floor";
    EXPECT_TRUE(rig.mesh->transform()->position() == rig.body->transform()->position());
    EXPECT_TRUE(rig.mesh->transform()->rotation() == Quaternion::identity()) << "level on a level floor";

    rig.scooter->Release();
    rig.scooter->Stop();
    // The ball's spin feeds its speed back through friction, so rest takes a few seconds.
    context.Tick(600);
    EXPECT_TRUE(rig.scooter->_stop);
    EXPECT_LT(rig.velocity().magnitude(), 0.05f);
}

TEST_F(ScooterTest, StopModeDampsTheVelocityEveryFrameAndALongFrameZeroesIt) {
    ScooterRig rig = MakeScooter(Vector3::zero(), false, kHover);
    context.Tick(1);
    EXPECT_FALSE(rig.scooter->_stop);
    EXPECT_FALSE(rig.scooter->_ground) << "nothing below";
    rig.rb->velocity(Vector3(10, 0, 4));
    rig.scooter->Stop();
    context.Tick(5);
    const float kept = std::pow(1.0f - 0.02f, 5.0f);
    EXPECT_NEAR(rig.velocity().x, 10.0f * kept, 1e-4f);
    EXPECT_NEAR(rig.velocity().z, 4.0f * kept, 1e-4f);

    engine::Time::maximumDeltaTime(2.0f);
    context.frameTime = 1.0f;
    context.Tick(1);
    EXPECT_TRUE(rig.velocity() == Vector3::zero());
}

// Damping and drive meet where (v + 1) * 0.98 = v: the held control keeps pushing.
TEST_F(ScooterTest, StopModeDoesNotCutTheDriveWhileTheControlIsHeld) {
    MakeBlock("Long Floor", Vector3(0, -0.5f, 0), Vector3(1000, 1, 40));
    ScooterRig rig = MakeScooter(Vector3(-450, 1.5f, 0), false, kHover);
    rig.scooter->Click();
    context.Tick(1);
    rig.scooter->Stop();
    context.Tick(400);
    EXPECT_TRUE(rig.scooter->_ground);
    EXPECT_NEAR(rig.velocity().x, 49.0f, 0.5f);
}

TEST_F(ScooterTest, TheFirstScooterIsTheInstanceUntilItIsDestroyed) {
    EXPECT_FALSE(Scooter::_instance);
    ScooterRig first = MakeScooter(Vector3(0, 5, 0), false, kHover, "First");
    ScooterRig second = MakeScooter(Vector3(0, 5, 10), false, kHover, "Second");
    EXPECT_EQ(Scooter::_instance.Get(), first.scooter);

    engine::Object::DestroyImmediate(first.scooter->gameObject());
    EXPECT_FALSE(Scooter::_instance);
    ScooterRig third = MakeScooter(Vector3(0, 5, 20), false, kHover, "Third");
    EXPECT_EQ(Scooter::_instance.Get(), third.scooter) << "the next one made takes the place, not the waiting one";
    EXPECT_NE(Scooter::_instance.Get(), second.scooter);
}

}  // namespace
}  // namespace game_testing
