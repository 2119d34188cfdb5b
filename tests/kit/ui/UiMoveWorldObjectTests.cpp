/*
 * Checks two components that lay a canvas handle over a world object, one moving the object with
 * the pointer and one turning it. A shared fixture supplies the camera, the handle template, the
 * crate and the mouse steps; the fixtures derived from it add the component and point it at the
 * template. Each test runs one frame first, because the handle's copy is made during a frame and
 * has to exist before a press can land on it.
 */
#include "kit/ui/UiMoveWorldObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiKitTest.h"
#include "engine/EngineTypes.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/Button.h"
#include "kit/ui/UiRotateWorldObject.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// A crate at the origin seen by a perspective main camera from z = -10, and a handle template (a
// 60-pixel button) outside the canvas, so only its copies are drawn and hit.
class WorldObjectHandleTest : public UiKitTest {
protected:
    WorldObjectHandleTest() {
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());  // the handle's copy needs them
        GameObject* eye = GameObject::Create("Main Camera");
        eye->tag("MainCamera");
        eye->transform()->position(Vector3(0.0f, 0.0f, -10.0f));
        camera = eye->AddComponent<engine::Camera>();
        handleTemplate = GameObject::Create("Grip");
        handleTemplate->AddComponent<engine::Image>()->size = Vector2(60.0f, 60.0f);
        handleTemplate->AddComponent<engine::Button>();
        crate = GameObject::Create("Crate");
    }
    Vector2 CrateOnScreen() const {
        const Vector3 point = camera->WorldToScreenPoint(crate->transform()->position());
        return Vector2(point.x, point.y);
    }
    void Press(Vector2 at) {
        // The mouse state is set before the tick so that this very frame sees it. The button stays
        // down until Release, which is what makes a later DragTo a drag.
        In().MoveMouse(at);
        In().PressMouse(0);
        context.Tick();
    }
    void DragTo(Vector2 at) {
        In().MoveMouse(at);
        context.Tick();
    }
    void Release() {
        In().ReleaseMouse(0);
        context.Tick();
    }

    engine::Camera* camera = nullptr;
    GameObject* handleTemplate = nullptr;
    GameObject* crate = nullptr;
};

class UiMoveWorldObjectTest : public WorldObjectHandleTest {
protected:
    UiMoveWorldObjectTest() {
        mover = crate->AddComponent<UiMoveWorldObject>();
        mover->_UiObjectPrefab.Constance = handleTemplate;
    }
    UiMoveWorldObject* mover = nullptr;
};

TEST_F(UiMoveWorldObjectTest, TheHandleSitsOverTheObjectUnderTheCanvas) {
    context.Tick();
    GameObject* handle = mover->_uiObject.Get();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->transform()->parent(), canvas->transform());
    EXPECT_EQ(handle->transform()->position(), camera->WorldToScreenPoint(Vector3::zero()));
    std::vector<std::string> warnings;
    mover->CollectWarnings(warnings);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(UiMoveWorldObjectTest, DraggingTheHandleMovesTheObjectAtItsDistanceAlongThePointersRay) {
    context.Tick();
    Press(CrateOnScreen());
    EXPECT_TRUE(mover->_move);
    // The camera is at z = -10 and the crate at the origin, hence 10.
    EXPECT_FLOAT_EQ(mover->_distance, 10.0f);
    const Vector2 target(900.0f, 500.0f);
    DragTo(target);
    // Any point on the ray through the target projects onto the target, so these two lines check
    // the direction, and the distance below checks the depth.
    EXPECT_NEAR(CrateOnScreen().x, target.x, 0.01f);
    EXPECT_NEAR(CrateOnScreen().y, target.y, 0.01f);
    // The near-plane point lies 0.3 in front of the camera, and the object 10 further on.
    const Vector3 onNear = camera->ScreenToWorldPoint(Vector3(target.x, target.y, camera->nearClipPlane));
    // Away from the screen's centre the ray is oblique and meets the near plane further than 0.3
    // from the camera, so that length is measured, not assumed.
    const float expected = Vector3::Distance(onNear, camera->transform()->position()) + 10.0f;
    EXPECT_NEAR(Vector3::Distance(crate->transform()->position(), camera->transform()->position()), expected, 1e-3f);
    EXPECT_EQ(mover->_uiObject->transform()->position(), camera->WorldToScreenPoint(crate->transform()->position()));

    Release();
    EXPECT_FALSE(mover->_move);
    const Vector3 left = crate->transform()->position();
    DragTo(Vector2(100.0f, 100.0f));
    EXPECT_EQ(crate->transform()->position(), left);
}

TEST_F(UiMoveWorldObjectTest, APressBesideTheHandleMovesNothing) {
    context.Tick();
    Press(Vector2(100.0f, 100.0f));
    // The pointer crosses the handle with the button down, but a move has to begin with a press on
    // the handle, so the crate is not picked up.
    DragTo(CrateOnScreen());
    DragTo(Vector2(800.0f, 200.0f));
    EXPECT_FALSE(mover->_move);
    EXPECT_EQ(crate->transform()->position(), Vector3::zero());
}

TEST_F(UiMoveWorldObjectTest, DeactivationDestroysTheHandleAndTheNextFrameMakesAnother) {
    context.Tick();
    // A Ref tests false once its object is destroyed, so this copy can still be asked about the
    // first handle after the component has dropped it.
    const engine::Ref<GameObject> first = mover->_uiObject;
    crate->SetActive(false);
    context.Tick();
    EXPECT_FALSE(first);
    EXPECT_FALSE(mover->_uiObject);
    crate->SetActive(true);
    context.Tick();
    EXPECT_TRUE(mover->_uiObject);
    EXPECT_NE(mover->_uiObject, first);

    mover->_UiObjectPrefab.Constance = nullptr;
    std::vector<std::string> warnings;
    mover->CollectWarnings(warnings);
    EXPECT_EQ(warnings, std::vector<std::string>{"_UiObjectPrefab names no scene object"});
}

class UiRotateWorldObjectTest : public WorldObjectHandleTest {
protected:
    UiRotateWorldObjectTest() {
        turner = crate->AddComponent<UiRotateWorldObject>();
        turner->_UiObjectPrefab.Constance = handleTemplate;
    }
    UiRotateWorldObject* turner = nullptr;
};

TEST_F(UiRotateWorldObjectTest, APressBesideTheHandleTurnsNothingEvenOverTheHandleLater) {
    context.Tick();
    const Vector2 over = CrateOnScreen();
    // 200 pixels is more than the whole 60-pixel width of the handle, so the press misses it.
    Press(over + Vector2(200.0f, 0.0f));
    DragTo(over);
    DragTo(over + Vector2(40.0f, 30.0f));
    EXPECT_FALSE(turner->_rotate);
    EXPECT_EQ(crate->transform()->rotation(), engine::Quaternion::identity());
}

// Sideways turns about the camera-to-object line (+Z here), upwards about the camera's right
// (+X): 0.01 radian per pixel each.
TEST_F(UiRotateWorldObjectTest, DraggingTheHandleTurnsTheObjectByPointerMovement) {
    context.Tick();
    const Vector2 over = CrateOnScreen();
    Press(over);
    EXPECT_TRUE(turner->_rotate);
    DragTo(over + Vector2(50.0f, 0.0f));
    // 50 pixels at 0.01 radian are 0.5 radian, about 28.6 degrees; AngleAxis takes degrees.
    const float sideways = 0.5f * engine::Mathf::Rad2Deg;
    EXPECT_LT(engine::Quaternion::Angle(crate->transform()->rotation(),
                                        engine::Quaternion::AngleAxis(sideways, Vector3::forward())),
              0.01f);
    DragTo(over + Vector2(50.0f, 20.0f));
    // The 20 pixels upwards add 0.2 radian, about 11.5 degrees. The new turn stands on the left of
    // the product, so it applies after the sideways one and about the world's X axis, not the
    // crate's already turned one.
    const engine::Quaternion expected = engine::Quaternion::AngleAxis(0.2f * engine::Mathf::Rad2Deg, Vector3::right()) *
                                        engine::Quaternion::AngleAxis(sideways, Vector3::forward());
    EXPECT_LT(engine::Quaternion::Angle(crate->transform()->rotation(), expected), 0.01f);
    // Despite its name the field holds the pointer's last position, not a difference.
    EXPECT_EQ(turner->_deltaMouse, Vector3(over.x + 50.0f, over.y + 20.0f, 0.0f));
    EXPECT_EQ(crate->transform()->position(), Vector3::zero()) << "turned through its own position";

    Release();
    const engine::Quaternion left = crate->transform()->rotation();
    DragTo(over);
    EXPECT_EQ(crate->transform()->rotation(), left);
}

}  // namespace
}  // namespace QuorvelGameKit::testing
