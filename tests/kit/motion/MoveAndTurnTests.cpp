/*
 * Runs MoveGlobal, MoveLocal and Rotate for two frames, half a second in all, and compares the
 * pose with one worked out by hand. The start is turned 90 degrees so that world and local axes
 * differ; from an unturned start both movers would end at the same place. Mover builds the object
 * and WithRates adds a component with three constant rates. The tests then tick, or first unset a
 * rate to see that the component stops as a whole.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MoverTest.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "kit/motion/MoveGlobal.h"
#include "kit/motion/MoveLocal.h"
#include "kit/motion/Rotate.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::Quaternion;
using engine::Vector3;
using ::testing::ElementsAre;

// Each mover starts at (1, 0, 0), turned 90 degrees about up (its forward is world +X), and runs
// two quarter-second frames at the rate (4, 0, 2) or, for Rotate, (0, 90, 0) / (0, 0, 180).
class MoveAndTurnTest : public MoverTest {
protected:
    engine::GameObject* Mover() {
        engine::GameObject* object = Place("Mover", Vector3(1, 0, 0));
        object->transform()->rotation(Quaternion::Euler(0, 90, 0));
        return object;
    }
    // Fits components with separate _X, _Y and _Z references, such as MoveLocal and Rotate;
    // MoveGlobal has a single _Direction and is set up by hand.
    template <typename T>
    T* WithRates(engine::GameObject* object, const Vector3& rates) {
        T* mover = object->AddComponent<T>();
        mover->_X = Constant(rates.x);
        mover->_Y = Constant(rates.y);
        mover->_Z = Constant(rates.z);
        return mover;
    }
};

TEST_F(MoveAndTurnTest, MoveGlobalTranslatesInWorldSpaceAndMoveLocalAlongItsOwnAxes) {
    engine::GameObject* global = Mover();
    global->AddComponent<MoveGlobal>()->_Direction.Constance = Vector3(4, 0, 2);
    engine::GameObject* local = Mover();
    WithRates<MoveLocal>(local, Vector3(4, 0, 2));
    context.Tick(2);
    // Half a second at (4, 0, 2) adds (2, 0, 1) in world space; along the turned object's own axes
    // the same amount becomes (1, 0, -2).
    EXPECT_EQ(PositionOf(global), Vector3(3, 0, 1));
    EXPECT_EQ(PositionOf(local), Vector3(2, 0, -2)) << "local +Z is world +X, local +X is world -Z";
    EXPECT_EQ(global->transform()->rotation(), Quaternion::Euler(0, 90, 0));
}

TEST_F(MoveAndTurnTest, RotateTurnsAboutItsOwnAxesAtDegreesPerSecond) {
    const struct {
        Vector3 rates;
        // Multiplying the turn on the right applies it about the object's own axes: 180 degrees a
        // second for half a second gives the 90 about local Z.
        Quaternion after;  // two frames from Euler(0, 90, 0)
    } cases[] = {
        {Vector3(0, 90, 0), Quaternion::Euler(0, 135, 0)},
        {Vector3(0, 0, 180), Quaternion::Euler(0, 90, 0) * Quaternion::Euler(0, 0, 90)},
        {Vector3(-180, 0, 0), Quaternion::Euler(0, 90, 0) * Quaternion::Euler(-90, 0, 0)},
    };
    for (const auto& c : cases) {
        engine::GameObject* spinner = Mover();
        WithRates<Rotate>(spinner, c.rates);
        context.Tick(2);
        EXPECT_EQ(spinner->transform()->rotation(), c.after) << c.rates.x << " " << c.rates.y << " " << c.rates.z;
        EXPECT_EQ(PositionOf(spinner), Vector3(1, 0, 0));
        // Removed so that later ticks run with just the spinner of their own case.
        engine::Object::DestroyImmediate(spinner);
    }
}

TEST_F(MoveAndTurnTest, AnUnsetRateVariableIsReportedAndStopsTheMover) {
    engine::GameObject* object = Mover();
    auto* move = WithRates<MoveLocal>(object, Vector3(4, 0, 2));
    // _X and _Z still hold 4 and 2, so a mover that skipped just the unset axis would shift the
    // object and fail below.
    move->_Y = UnsetVariable();
    auto* spin = WithRates<Rotate>(object, Vector3(0, 90, 0));
    spin->_Z = UnsetVariable();
    auto* global = object->AddComponent<MoveGlobal>();
    global->_Direction.Type = 1;  // no variable: built from X, Y, Z
    global->_Direction.X = UnsetVariable();
    EXPECT_THAT(WarningsOf(*move), ElementsAre("_Y reads a FloatVariable that is not set"));
    EXPECT_THAT(WarningsOf(*spin), ElementsAre("_Z reads a FloatVariable that is not set"));
    EXPECT_THAT(WarningsOf(*global), ElementsAre("_Direction.X reads a FloatVariable that is not set"));
    // The three components share this object, so one check of its position and rotation covers
    // them together.
    context.Tick(2);
    EXPECT_EQ(PositionOf(object), Vector3(1, 0, 0));
    EXPECT_EQ(object->transform()->rotation(), Quaternion::Euler(0, 90, 0));
}

}  // namespace
}  // namespace QuorvelGameKit::testing
