/*
 * Checks the offsets that CameraShake writes into its camera's local position, and the two caller
 * components that reach it through CameraShake::_instance. Most tests take a camera from the
 * fixture, let one frame pass, start a shake and then read the local position after later frames.
 * A shake runs on a timer: it writes an offset while the timer steps, and its time-out writes the
 * resting value one frame after the step at full progress. The remaining tests cover which camera
 * holds the shared instance, what callers do without one, and the settings warnings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FeedbackTest.h"
#include "kit/combat/CallMiniCameraShake.h"
#include "kit/combat/CallSmallCameraShake.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

class CameraShakeTest : public FeedbackTest {};

// Defaults: 0.05 units for 0.05 s; at 0.02 s a frame the timer steps at fractions 0.4, 0.8 and 1
// (clamped), then times out.
TEST_F(CameraShakeTest, MiniShakeFollowsTheCurvesAndEndsExactlyAtTheLocalOrigin) {
    CameraShake* shake = Camera();
    context.Tick();
    shake->MiniShake();
    engine::Transform* camera = shake->transform();
    std::vector<Vector3> seen;
    // Four frames cover the three timer steps and the time-out that follows them.
    for (int frame = 0; frame < 4; ++frame) {
        context.Tick();
        seen.push_back(camera->localPosition());
    }
    ASSERT_EQ(seen.size(), 4u);
    // The x curve passes the fraction through while the y curve stays at 1, so the first frame
    // gives x = 0.05 * 0.4 = 0.02 and y = 0.05.
    EXPECT_FLOAT_EQ(seen[0].x, 0.05f * 0.4f);
    EXPECT_FLOAT_EQ(seen[0].y, 0.05f);
    EXPECT_FLOAT_EQ(seen[1].x, 0.05f * 0.8f);
    EXPECT_FLOAT_EQ(seen[2].x, 0.05f) << "the last step is at full progress";
    // Compared exactly, not within a tolerance: the time-out has to write zero itself, since any
    // remainder would leave the camera displaced after the shake.
    EXPECT_EQ(seen[3].x, 0.0f);
    EXPECT_EQ(seen[3].y, 0.0f);
    EXPECT_EQ(seen[3].z, 0.0f);
    EXPECT_EQ(camera->position(), Vector3(10.0f, 5.0f, -3.0f)) << "back on its rig";
    context.Tick(3);
    EXPECT_EQ(camera->localPosition().x, 0.0f) << "nothing runs after the time-out";
}

TEST_F(CameraShakeTest, SmallShakeUsesItsOwnAmplitudeAndTime) {
    CameraShake* shake = Camera();
    shake->_SmallShakeValue = 2.0f;
    shake->_SmallShakeTime = 0.07f;  // four steps of 0.02 s, then the time-out
    context.Tick();
    shake->SmallShake();
    context.Tick();
    EXPECT_FLOAT_EQ(shake->transform()->localPosition().x, 2.0f * 0.02f / 0.07f);
    EXPECT_FLOAT_EQ(shake->transform()->localPosition().y, 2.0f);
    // The first step was at 0.02 s; these three reach 0.04, 0.06 and 0.08 s, and the last is
    // clamped to 0.07 s, so x arrives at the full 2.0.
    context.Tick(3);
    EXPECT_FLOAT_EQ(shake->transform()->localPosition().x, 2.0f);
    context.Tick();
    EXPECT_EQ(shake->transform()->localPosition(), Vector3::zero());
}

// 0.09 s at 0.02 s a frame: fractions 2/9, 4/9 (out towards 0.2), 6/9, 8/9 (back), then 1.
TEST_F(CameraShakeTest, ZSmallPunchDartsForwardAndComesBackExactlyToItsZ) {
    CameraShake* shake = Camera();
    // Placed before the first frame, because that is when the z to return to is taken.
    shake->transform()->localPosition({0.3f, -0.1f, 0.0f});
    context.Tick();
    shake->ZSmallPunch();
    std::vector<float> z;
    for (int frame = 0; frame < 5; ++frame) {
        context.Tick();
        z.push_back(shake->transform()->localPosition().z);
        EXPECT_EQ(shake->transform()->localPosition().x, 0.3f) << "x and y stay";
        EXPECT_EQ(shake->transform()->localPosition().y, -0.1f);
    }
    EXPECT_NEAR(z[0], 0.2f * 2.0f / 9.0f, 1e-6f);
    EXPECT_GT(z[1], z[0]);
    EXPECT_LT(z[1], 0.2f);
    EXPECT_LT(z[2], z[1]);
    EXPECT_LT(z[3], z[2]);
    EXPECT_GT(z[3], 0.0f);
    EXPECT_EQ(z[4], 0.0f) << "the step at fraction 1";
    context.Tick(2);
    EXPECT_EQ(shake->transform()->localPosition().z, 0.0f);
}

TEST_F(CameraShakeTest, ZSmallPunchReturnsToTheZTakenBeforeTheFirstFrame) {
    CameraShake* shake = Camera();
    shake->transform()->localPosition({0.0f, 0.0f, -1.7f});
    context.Tick();
    EXPECT_EQ(shake->_originalZ, -1.7f);
    shake->ZSmallPunch();
    // Five frames play the punch and the sixth shows that nothing moves the camera afterwards.
    context.Tick(6);
    EXPECT_EQ(shake->transform()->localPosition().z, -1.7f);
}

TEST_F(CameraShakeTest, TheFirstIsTheInstanceALaterOneRemovesItselfAndTheHandleDiesWithItsObject) {
    CameraShake* first = Camera();
    CameraShake* second = Camera();
    EXPECT_EQ(CameraShake::_instance.Get(), first);
    // A Ref reads as false once its object is destroyed, so it can be tested after the frame in
    // which the raw pointer becomes invalid.
    const engine::Ref<GameObject> secondObject(second->gameObject());
    context.Tick();
    EXPECT_FALSE(secondObject) << "destroyed at the end of its first frame";

    first->MiniShake();
    engine::Object::Destroy(first->gameObject());
    context.Tick(6);  // the shake's timer outlives the camera and calls nothing
    EXPECT_FALSE(CameraShake::_instance);
    CameraShake* next = Camera();
    EXPECT_EQ(CameraShake::_instance.Get(), next) << "a new camera takes the empty place";
}

TEST_F(CameraShakeTest, TheCallersShakeTheInstanceAtTheirMomentsAndDoNothingWithoutOne) {
    GameObject* object = GameObject::Create("Caller");
    // Kept inactive while the components are added, so that _OnEnable is already set when
    // activation plays the mini shake and gives the first of the two warnings.
    object->SetActive(false);
    auto* mini = object->AddComponent<CallMiniCameraShake>();
    auto* small = object->AddComponent<CallSmallCameraShake>();
    mini->_OnEnable = true;
    object->SetActive(true);
    small->Shake();
    EXPECT_EQ(context.log().Texts(engine::LogLevel::Warning).size(), 2u)
        << "each says once that there is no camera shake";
    mini->Shake();
    small->Shake();
    EXPECT_EQ(context.log().Texts(engine::LogLevel::Warning).size(), 2u);

    CameraShake* shake = Camera();
    shake->_SmallShakeValue = 1.0f;
    object->SetActive(false);
    object->SetActive(true);  // the mini shake at activation
    small->Shake();           // started later, so it writes last in every frame
    // Both shakes write the same local position; the mini shake alone would leave y at 0.05, so
    // 1.0 shows that the small one wrote last.
    context.Tick();
    EXPECT_FLOAT_EQ(shake->transform()->localPosition().y, 1.0f) << "the small shake's amplitude";
    context.Tick(4);
    EXPECT_EQ(shake->transform()->localPosition(), Vector3::zero());
}

TEST_F(CameraShakeTest, SettingsChecksNameAMissingCameraShakeAndEmptyCurves) {
    auto* caller = GameObject::Create("Caller")->AddComponent<CallMiniCameraShake>();
    std::vector<std::string> warnings;
    caller->CollectWarnings(warnings);
    EXPECT_EQ(warnings, std::vector<std::string>{"the scene has no CameraShake: no camera shake is played"});

    GameObject* rig = GameObject::Create("Rig");
    rig->SetActive(false);  // found in the scene even while inactive, as a loaded file is
    GameObject::Create("Camera")->transform()->SetParent(rig->transform());
    auto* shake = rig->transform()->GetChild(0)->gameObject()->AddComponent<CameraShake>();
    warnings.clear();
    caller->CollectWarnings(warnings);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    // This shake was added directly instead of through Camera(), and no curve keys were set on it.
    shake->CollectWarnings(warnings);
    EXPECT_EQ(warnings, std::vector<std::string>{
                            "_XCurve and _YCurve have no keys: the shakes hold the camera at its local origin"});
}

}  // namespace
}  // namespace QuorvelGameKit::testing
