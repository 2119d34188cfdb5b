/*
 * Checks MoveTowards, which carries one object to another at a given speed, then sets complete and
 * raises OnFinish once. The mover sits on an object of its own, so switching that object off and
 * on arms it again without touching the walker or the goal. The fixture wires both objects and
 * counts OnFinish in finishes; each test sets Speed, ticks, and reads the walker's position along
 * with that count. Once complete, the mover rests until its object is reactivated.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MoverTest.h"
#include "engine/core/Object.h"
#include "kit/motion/MoveTowards.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::Vector3;
using ::testing::ElementsAre;

class MoveTowardsTest : public MoverTest {
protected:
    // The member initialisers have run by now, so walker, goal and mover already exist here.
    MoveTowardsTest() {
        mover->Object.Constance = walker;
        mover->Target.Constance = goal;
        mover->OnFinish.AddListener([this] { ++finishes; });
    }
    float WalkerX() const { return PositionOf(walker).x; }

    engine::GameObject* walker = Place("Walker", Vector3(0, 0, 0));
    engine::GameObject* goal = Place("Goal", Vector3(3, 0, 0));
    MoveTowards* mover = engine::GameObject::Create("Mover")->AddComponent<MoveTowards>();
    int finishes = 0;
};

// Speed 4 is one unit a frame; the last step lands exactly on the goal.
TEST_F(MoveTowardsTest, StepsAtSpeedAndFinishesOnceWithinATenth) {
    const struct {
        float speed;
        float goalX;
        float afterOneFrame;
        int framesToFinish;
    } cases[] = {
        {4.0f, 3.0f, 1.0f, 3},   // lands on the goal in the third frame
        {4.0f, 2.95f, 1.0f, 3},  // lands exactly, not 0.05 beyond
        {4.0f, 2.05f, 1.0f, 2},  // 0.05 short after two frames: within 0.1, finished
        {8.0f, 3.0f, 2.0f, 2},   // a step longer than the rest lands on the goal
        {0.0f, 0.05f, 0.0f, 1},  // no speed, but already within 0.1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "speed " << c.speed << " goal " << c.goalX);
        walker->transform()->position(Vector3(0, 0, 0));
        goal->transform()->position(Vector3(c.goalX, 0, 0));
        mover->Speed = Constant(c.speed);
        // The case before left the mover complete. Reactivating clears that, and the count is
        // zeroed afterwards, so each case begins afresh.
        mover->gameObject()->SetActive(false);
        mover->gameObject()->SetActive(true);
        finishes = 0;
        context.Tick();
        EXPECT_FLOAT_EQ(WalkerX(), c.goalX < c.afterOneFrame ? c.goalX : c.afterOneFrame);
        // One frame has already run, so a case that finishes in one frame gets no more here.
        context.Tick(c.framesToFinish - 1);
        EXPECT_EQ(finishes, 1);
        EXPECT_TRUE(mover->complete);
        // In the third case the walker stops at 2, 0.05 short of the goal; a mover that still ran
        // would close that gap in the next frame.
        const float finishedAt = WalkerX();
        context.Tick(3);
        EXPECT_EQ(finishes, 1) << "finishes once";
        EXPECT_EQ(WalkerX(), finishedAt) << "a complete mover rests";
    }
}

TEST_F(MoveTowardsTest, WithoutSpeedItNeverMovesNorFinishesFarFromTheGoal) {
    // The walker starts 3 away, far outside the 0.1 that would finish it even at speed 0.
    mover->Speed = Constant(0.0f);
    context.Tick(5);
    EXPECT_EQ(PositionOf(walker), Vector3(0, 0, 0));
    EXPECT_EQ(finishes, 0);
}

TEST_F(MoveTowardsTest, ReactivatingItsObjectArmsItAgainForAMovedGoal) {
    // 25 units a frame against 3 to go: the walker arrives in the first tick.
    mover->Speed = Constant(100.0f);
    context.Tick();
    ASSERT_EQ(finishes, 1);
    goal->transform()->position(Vector3(-2, 0, 0));
    context.Tick();
    EXPECT_FLOAT_EQ(WalkerX(), 3.0f) << "complete until reactivated";
    mover->gameObject()->SetActive(false);
    mover->gameObject()->SetActive(true);
    // The activation itself clears the flag, before a frame runs.
    EXPECT_FALSE(mover->complete);
    context.Tick();
    EXPECT_FLOAT_EQ(WalkerX(), -2.0f);
    EXPECT_EQ(finishes, 2);
}

// A negative speed walks away and so never arrives.
TEST_F(MoveTowardsTest, ANegativeSpeedBacksAway) {
    // Minus one unit a frame: the gap grows from 3 to 5 in two frames.
    mover->Speed = Constant(-4.0f);
    context.Tick(2);
    EXPECT_FLOAT_EQ(WalkerX(), -2.0f);
    EXPECT_EQ(finishes, 0);
}

TEST_F(MoveTowardsTest, MissingObjectsOrAnUnsetSpeedVariableAreReportedAndDoNothing) {
    mover->Speed = Constant(4.0f);
    mover->Target.Constance = nullptr;
    EXPECT_THAT(WarningsOf(*mover), ElementsAre("Target names no scene object"));
    context.Tick();
    mover->Target.Constance = goal;
    // Object still refers to the destroyed walker during the next tick, which must pass as if no
    // object were set.
    engine::Object::DestroyImmediate(walker);
    context.Tick();
    // With a new walker and the goal back in place, the speed is the one thing still missing.
    walker = Place("Walker", Vector3(0, 0, 0));
    mover->Object.Constance = walker;
    mover->Speed = UnsetVariable();
    EXPECT_THAT(WarningsOf(*mover), ElementsAre("Speed reads a FloatVariable that is not set"));
    context.Tick();
    EXPECT_EQ(PositionOf(walker), Vector3(0, 0, 0));
    EXPECT_EQ(finishes, 0);
    EXPECT_FALSE(mover->complete);
}

}  // namespace
}  // namespace QuorvelGameKit::testing
