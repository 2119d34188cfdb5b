/*
 * Checks when SetPosition and SetPositionVector3 move an object: on reactivation if _OnEnable is
 * set, in each frame if _update is set, and at once when _SetPosition is called. Make builds the
 * setter on an inactive host; the test sets the target and activates it, and the position of
 * placed shows whether the setter ran. The first activation comes before the first frame and moves
 * nothing, so the tests of _OnEnable tick first and then switch the host off and on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MoverTest.h"
#include "kit/motion/SetPosition.h"
#include "kit/motion/SetPositionVector3.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::Vector3;
using ::testing::ElementsAre;

class SetPositionTest : public MoverTest {
protected:
    // Built inactive, as a loaded scene is, and activated once its fields are set.
    template <typename T>
    T* Make(bool onEnable, bool update) {
        // The host is still inactive on return: the caller sets _TargetPos, whose type differs
        // between the two setters, and then activates it.
        engine::GameObject* host = engine::GameObject::Create("Setter");
        host->SetActive(false);
        T* setter = host->AddComponent<T>();
        setter->_Object.Constance = placed;
        setter->_OnEnable = onEnable;
        setter->_OnUpdate = true;  // no effect: the own per-frame step replaces the base's
        setter->_update = update;
        return setter;
    }

    engine::GameObject* placed = Place("Placed", Vector3(0, 0, 0));
    engine::GameObject* marker = Place("Marker", Vector3(4, 5, 6));
};

TEST_F(SetPositionTest, RunsAtTheBaseMomentsOnlyFromItsFirstFrameOn) {
    auto* setter = Make<SetPosition>(true, false);
    setter->_TargetPos.Constance = marker;
    setter->gameObject()->SetActive(true);
    EXPECT_EQ(PositionOf(placed), Vector3(0, 0, 0)) << "the first activation comes before the first frame";
    context.Tick(2);
    EXPECT_EQ(PositionOf(placed), Vector3(0, 0, 0)) << "_OnUpdate has no effect";
    // Frames have run by now, so this activation counts and places the object without a further
    // tick.
    setter->gameObject()->SetActive(false);
    setter->gameObject()->SetActive(true);
    EXPECT_EQ(PositionOf(placed), Vector3(4, 5, 6));
    // Moved after the placement, so the direct call passes only if it reads the marker's position
    // anew.
    marker->transform()->position(Vector3(-1, 0, 0));
    setter->_SetPosition();
    EXPECT_EQ(PositionOf(placed), Vector3(-1, 0, 0));
}

TEST_F(SetPositionTest, WithUpdateItFollowsTheTargetEveryFrame) {
    auto* setter = Make<SetPosition>(false, true);
    setter->_TargetPos.Constance = marker;
    setter->gameObject()->SetActive(true);
    context.Tick();
    EXPECT_EQ(PositionOf(placed), Vector3(4, 5, 6));
    // The setter reads the marker's position again in each frame, so this move shows after one
    // tick.
    marker->transform()->position(Vector3(7, 0, 0));
    context.Tick();
    EXPECT_EQ(PositionOf(placed), Vector3(7, 0, 0));
}

TEST_F(SetPositionTest, TheVectorFormPlacesAtTheValueReadEachTime) {
    auto* setter = Make<SetPositionVector3>(true, false);
    setter->_TargetPos.Constance = Vector3(1, 2, 3);
    setter->gameObject()->SetActive(true);
    context.Tick();
    EXPECT_EQ(PositionOf(placed), Vector3(0, 0, 0));
    // Switched on while the setter is already active, it takes effect in the next frame.
    setter->_update = true;
    context.Tick();
    EXPECT_EQ(PositionOf(placed), Vector3(1, 2, 3));
    // No tick comes after the new value, so it can reach the object through the activation alone.
    setter->_TargetPos.Constance = Vector3(0, -2, 0);
    setter->gameObject()->SetActive(false);
    setter->gameObject()->SetActive(true);
    EXPECT_EQ(PositionOf(placed), Vector3(0, -2, 0)) << "the activation runs it too";
}

TEST_F(SetPositionTest, MissingObjectsAreReportedAndDoNothing) {
    auto* setter = Make<SetPosition>(false, true);
    setter->_Object.Constance = nullptr;
    setter->_TargetPos.Mode = 2;  // a local variable that is not set
    EXPECT_THAT(WarningsOf(*setter), ElementsAre("_Object names no scene object",
                                                 "_TargetPos reads a GameObjectVariableLocal that is not set"));
    auto* vector = Make<SetPositionVector3>(false, true);
    vector->_Object.Constance = nullptr;
    vector->_TargetPos.Type = 1;
    vector->_TargetPos.X = UnsetVariable();
    EXPECT_THAT(WarningsOf(*vector),
                ElementsAre("_Object names no scene object", "_TargetPos.X reads a FloatVariable that is not set"));
    // With _update on, the ticks and then the direct calls run while both the object and the
    // target are missing.
    setter->gameObject()->SetActive(true);
    vector->gameObject()->SetActive(true);
    context.Tick(2);
    setter->_SetPosition();
    vector->_SetPosition();
    // The objects are now there but the targets are still unset, so this tick tests a missing
    // target on its own; placed must stay at the origin.
    setter->_Object.Constance = placed;
    vector->_Object.Constance = placed;
    context.Tick();
    EXPECT_EQ(PositionOf(placed), Vector3(0, 0, 0));
}

}  // namespace
}  // namespace QuorvelGameKit::testing
