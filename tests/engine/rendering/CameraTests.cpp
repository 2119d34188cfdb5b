/*
 * Checks how a camera maps world points to the screen and back, how it casts rays, and how the
 * main camera is chosen. Screen points hold pixels in x and y, counted from the bottom left, and
 * distance along the camera's forward in z. Expected values come from tan 30 degrees in
 * perspective and from the orthographic size otherwise, with 16/9 for the width. Screen state is
 * static and outlives a fixture, so it is reset around each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TestContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Screen.h"

namespace {

using engine::Camera;
using engine::Vector3;

constexpr float kTolerance = 1e-3f;

// tan(30 degrees): half the view height at distance one for the default 60-degree camera.
constexpr float kTan30 = 0.5773503f;
constexpr float kAspect = 16.0f / 9.0f;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Screen::Reset(); }
    void TearDown() override { engine::Screen::Reset(); }

    Camera* MakeCamera(const Vector3& position = Vector3::zero(), const char* tag = "Untagged") {
        engine::GameObject* object = engine::GameObject::Create("Camera");
        object->tag(tag);
        object->transform()->position(position);
        return object->AddComponent<Camera>();
    }

    engine::testing::TestContext context;
};

TEST_F(CameraTest, DefaultsFollowTheScreen) {
    Camera* camera = MakeCamera();
    EXPECT_FALSE(camera->orthographic);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.3f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 1000.0f);
    EXPECT_EQ(camera->pixelWidth(), 1280);
    EXPECT_EQ(camera->pixelHeight(), 720);
    EXPECT_FLOAT_EQ(camera->aspect(), kAspect);

    // Without an aspect of its own the camera follows the screen: 800 / 800 gives 1. Once 2 is
    // set, going back to 1280x720 must leave it alone until ResetAspect ties it to the screen
    // again.
    engine::Screen::SetResolution(800, 800, false);
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
    camera->aspect(2.0f);
    engine::Screen::SetResolution(1280, 720, false);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    camera->ResetAspect();
    EXPECT_FLOAT_EQ(camera->aspect(), kAspect);
}

TEST_F(CameraTest, PerspectiveWorldToScreen) {
    Camera* camera = MakeCamera({0.0f, 0.0f, -10.0f});
    struct Case {
        Vector3 world;
        Vector3 screen;
    };
    // At distance d the view spans d tan30 up and d tan30 (16/9) right of the axis.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, {640.0f, 360.0f, 10.0f}},
        {{10.0f * kTan30 * kAspect, 10.0f * kTan30, 0.0f}, {1280.0f, 720.0f, 10.0f}},
        {{-20.0f * kTan30 * kAspect, -20.0f * kTan30, 10.0f}, {0.0f, 0.0f, 20.0f}},
        {{5.0f * kTan30 * kAspect, 0.0f, 0.0f}, {960.0f, 360.0f, 10.0f}},
        {{0.0f, 0.0f, -15.0f}, {640.0f, 360.0f, -5.0f}},  // behind: negative distance
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y << "," << c.world.z);
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
        // The way back is checked just for points in front; the case at distance -5 is left out.
        if (c.screen.z > 0.0f) ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
    }
}

TEST_F(CameraTest, RotatedCameraLooksAlongItsForward) {
    // Turned 90 degrees about Y, the camera looks along +X and its right is -Z.
    Camera* camera = MakeCamera({1.0f, 2.0f, 3.0f});
    camera->transform()->rotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));

    ExpectNear(camera->WorldToScreenPoint({6.0f, 2.0f, 3.0f}), {640.0f, 360.0f, 5.0f});
    // One unit right at distance 5: 640 (1 + 1 / (5 tan30 16/9)) = 640 * 1.194856.
    ExpectNear(camera->WorldToScreenPoint({6.0f, 2.0f, 2.0f}), {764.708f, 360.0f, 5.0f}, 1e-2f);
    // At distance 5 a pixel covers 5 tan30 (16/9) / 640 = 0.008 units, so a pixel value rounded to
    // three decimals still fits this tolerance.
    ExpectNear(camera->ScreenToWorldPoint({764.708f, 360.0f, 5.0f}), {6.0f, 2.0f, 2.0f}, 1e-3f);

    const engine::Ray ray = camera->ScreenPointToRay({640.0f, 360.0f, 0.0f});
    ExpectNear(ray.direction, camera->transform()->forward());
    ExpectNear(ray.direction, {1.0f, 0.0f, 0.0f});
    // Rays start on the near clip plane, not at the camera: 1 + 0.3 along +X.
    ExpectNear(ray.origin, {1.3f, 2.0f, 3.0f});
}

TEST_F(CameraTest, PerspectiveRaysLeaveThroughTheScreenPoint) {
    Camera* camera = MakeCamera();
    // Through the top edge's middle the ray climbs at 30 degrees: (0, sin30, cos30).
    const engine::Ray top = camera->ScreenPointToRay({640.0f, 720.0f, 0.0f});
    ExpectNear(top.direction, {0.0f, 0.5f, 0.8660254f});
    // The start is on the near plane: 0.3 ahead and 0.3 tan30 = 0.173 up.
    ExpectNear(top.origin, {0.0f, 0.3f * kTan30, 0.3f});
    // With unit length, GetPoint(42) lies at depth 0.3 + 42 * 0.866 = 36.67. The camera sits at
    // the origin facing +Z, so that point's world z doubles as the expected distance.
    EXPECT_NEAR(top.direction.magnitude(), 1.0f, 1e-5f);
    // Any point along the ray lands back on the same pixel.
    ExpectNear(camera->WorldToScreenPoint(top.GetPoint(42.0f)), {640.0f, 720.0f, top.GetPoint(42.0f).z}, 1e-2f);
}

TEST_F(CameraTest, OrthographicMapsTheHalfHeightToTheEdges) {
    Camera* camera = MakeCamera({0.0f, 0.0f, -10.0f});
    camera->orthographic = true;
    struct Case {
        Vector3 world;
        Vector3 screen;
    };
    // Size 5 at 1280x720: the view is 10 high and 10 (16/9) = 17.78 wide, whatever the distance.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, {640.0f, 360.0f, 10.0f}},
        {{5.0f * kAspect, 0.0f, 0.0f}, {1280.0f, 360.0f, 10.0f}},
        {{-5.0f * kAspect, -5.0f, 90.0f}, {0.0f, 0.0f, 100.0f}},
        {{2.5f * kAspect, 5.0f, -9.0f}, {960.0f, 720.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y << "," << c.world.z);
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
        // Needs no check on distance: these cases lie in front, at 1, 10 and 100, and the view
        // does not widen with depth.
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
    }
    ExpectNear(camera->WorldToViewportPoint({5.0f * kAspect, 5.0f, 0.0f}), {1.0f, 1.0f, 10.0f});
    // A quarter across is (0.25 - 0.5) * 17.78 = -4.44 = -2.5 (16/9), and 4 ahead of z = -10 is
    // -6.
    ExpectNear(camera->ViewportToWorldPoint({0.25f, 0.5f, 4.0f}), {-2.5f * kAspect, 0.0f, -6.0f});

    // Orthographic rays run parallel, so the screen point shifts the origin instead of the
    // direction: x moves to the right edge, and the near plane puts z at -10 + 0.3.
    const engine::Ray edge = camera->ScreenPointToRay({1280.0f, 360.0f, 0.0f});
    ExpectNear(edge.direction, {0.0f, 0.0f, 1.0f});
    ExpectNear(edge.origin, {5.0f * kAspect, 0.0f, -9.7f});
}

TEST_F(CameraTest, ViewportIsTheScreenInUnits) {
    Camera* camera = MakeCamera();
    ExpectNear(camera->WorldToViewportPoint({0.0f, 0.0f, 10.0f}), {0.5f, 0.5f, 10.0f});
    ExpectNear(camera->ViewportToWorldPoint({1.0f, 1.0f, 10.0f}), {10.0f * kTan30 * kAspect, 10.0f * kTan30, 10.0f});
    const engine::Ray ray = camera->ViewportPointToRay({0.5f, 0.5f, 0.0f});
    ExpectNear(ray.direction, {0.0f, 0.0f, 1.0f});
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_TRUE(Camera::allCameras().empty());

    // Creation order matters: the two unusable tagged cameras come before the usable ones, so
    // taking the first tagged camera without looking at its state would fail.
    Camera* untagged = MakeCamera();
    Camera* disabled = MakeCamera({}, "MainCamera");
    disabled->enabled(false);
    Camera* hidden = MakeCamera({}, "MainCamera");
    hidden->gameObject()->SetActive(false);
    Camera* first = MakeCamera({}, "MainCamera");
    Camera* second = MakeCamera({}, "MainCamera");

    EXPECT_EQ(Camera::main(), first);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{untagged, first, second}));

    // Reactivated, the camera takes its old place ahead of `first`; a list ordered by activation
    // would put it last.
    hidden->gameObject()->SetActive(true);
    EXPECT_EQ(Camera::main(), hidden);

    context.world().DestroyImmediate(hidden->gameObject());
    context.world().DestroyImmediate(first->gameObject());
    EXPECT_EQ(Camera::main(), second);
    // A new tag counts at the next call. The untagged camera and `second` stay enabled, which
    // gives the count of 2; the disabled one still has the tag but is passed over.
    second->gameObject()->tag("Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras().size(), 2u);
}

}  // namespace
