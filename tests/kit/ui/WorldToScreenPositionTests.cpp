/*
 * Checks a component that keeps a UI object at the screen position of an object in the world. The
 * component sits on the marker and moves it, while a second object, the arrow, is shown or hidden
 * with the state of the target. It looks up the camera by tag in one frame and begins to place the
 * marker in the next, so the tests run two frames before they expect a position.
 */
#include "kit/ui/WorldToScreenPosition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiKitTest.h"
#include "engine/rendering/Camera.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

// A marker over a coin at (2, 1, 0), seen by an orthographic main camera from z = -10.
class WorldToScreenPositionTest : public UiKitTest {
protected:
    WorldToScreenPositionTest() {
        GameObject* eye = GameObject::Create("Main Camera");
        eye->tag("MainCamera");
        eye->transform()->position(Vector3(0.0f, 0.0f, -10.0f));
        camera = eye->AddComponent<engine::Camera>();
        camera->orthographic = true;
        coin = GameObject::Create("Coin");
        coin->transform()->position(Vector3(2.0f, 1.0f, 0.0f));
        marker = MakeUiObject("Marker", {5.0f, 5.0f});
        arrow = MakeUiObject("Arrow", {5.0f, 5.0f});
        follow = marker->AddComponent<WorldToScreenPosition>();
        // Target and shown object are given as constants of their references, so no shared
        // variable is involved.
        follow->TargetWorldObject.Constance = coin;
        follow->UiObject.Constance = arrow;
    }
    Vector3 MarkerAt() const { return marker->transform()->position(); }
    std::vector<std::string> Warnings() const {
        std::vector<std::string> warnings;
        follow->CollectWarnings(warnings);
        return warnings;
    }

    engine::Camera* camera = nullptr;
    GameObject* coin = nullptr;
    GameObject* marker = nullptr;
    GameObject* arrow = nullptr;
    WorldToScreenPosition* follow = nullptr;
};

TEST_F(WorldToScreenPositionTest, TheFirstFrameTakesTheCameraAndTheNextOnesFollow) {
    context.Tick();
    EXPECT_EQ(follow->camera, camera);
    EXPECT_EQ(MarkerAt(), Vector3(5.0f, 5.0f, 0.0f)) << "the frame that takes the camera moves nothing";
    EXPECT_TRUE(arrow->activeSelf());
    context.Tick();
    EXPECT_EQ(MarkerAt(), camera->WorldToScreenPoint(coin->transform()->position()));
    coin->transform()->position(Vector3(-3.0f, 0.0f, 0.0f));
    context.Tick();
    EXPECT_EQ(MarkerAt(), camera->WorldToScreenPoint(Vector3(-3.0f, 0.0f, 0.0f)));
}

TEST_F(WorldToScreenPositionTest, TheUiObjectShowsOnlyWhileTheTargetIsLiveAndActive) {
    // The first frame takes the camera, the second places the marker; a single frame would record
    // the starting position instead.
    context.Tick(2);
    const Vector3 placed = MarkerAt();
    coin->SetActive(false);
    context.Tick();
    EXPECT_FALSE(arrow->activeSelf());
    coin->SetActive(true);
    context.Tick();
    EXPECT_TRUE(arrow->activeSelf());
    engine::Object::Destroy(coin);
    // Two frames give the destruction time to take effect and the component time to notice it.
    context.Tick(2);
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_EQ(MarkerAt(), placed) << "without a target it stays where it was";
    // A target that has been destroyed is a normal state of play, not a setup fault, so it gives
    // no warning.
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(WorldToScreenPositionTest, WithoutAMainCameraNothingMovesAndValidateSaysSo) {
    // The tag is removed before the first frame, so the camera has not been taken yet; it still
    // exists but can't be found.
    camera->gameObject()->tag("Untagged");
    context.Tick(3);
    EXPECT_FALSE(follow->camera);
    EXPECT_EQ(MarkerAt(), Vector3(5.0f, 5.0f, 0.0f));
    EXPECT_EQ(Warnings(),
              std::vector<std::string>{"the scene has no camera tagged MainCamera: the object is never placed"});
    camera->gameObject()->tag("MainCamera");
    // The search goes on after frames without a result: one frame takes the camera, the next moves
    // the marker.
    context.Tick(2);
    EXPECT_EQ(MarkerAt(), camera->WorldToScreenPoint(coin->transform()->position())) << "found once it appears";
}

}  // namespace
}  // namespace QuorvelGameKit::testing
