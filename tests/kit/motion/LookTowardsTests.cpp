/*
 * Checks a component that turns one object about the up axis towards another and raises an event
 * when it faces it. Head, goal and looker belong to the fixture, and a counter on OnFinish records
 * the arrivals. Once finished, the looker stays idle until its object is switched off and on, so
 * tests that want another turn do that first. Height differences, a goal straight above and
 * missing objects are the special cases.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MoverTest.h"
#include "engine/math/Quaternion.h"
#include "kit/motion/LookTowards.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::Quaternion;
using engine::Vector3;
using ::testing::ElementsAre;

class LookTowardsTest : public MoverTest {
protected:
    // The members below are initialised before this body runs, in the order of their declaration,
    // so all three objects exist when they are wired up here.
    LookTowardsTest() {
        looker->Object.Constance = head;
        looker->Target.Constance = goal;
        looker->OnFinish.AddListener([this] { ++finishes; });
    }
    Vector3 Forward() const { return head->transform()->forward(); }

    engine::GameObject* head = Place("Head", Vector3(1, 2, 3));
    engine::GameObject* goal = Place("Goal", Vector3(0, 0, 0));
    LookTowards* looker = engine::GameObject::Create("Looker")->AddComponent<LookTowards>();
    int finishes = 0;
};

// The head starts facing +Z; speeds of 180 and 360 degrees a second turn 45 and 90 a frame.
TEST_F(LookTowardsTest, TurnsAboutUpAtSpeedTowardsTheLevelDirectionAndFinishesOnce) {
    const struct {
        float speed;
        Vector3 offset;  // of the goal from the head
        Vector3 forwardAfterOneFrame;
        int framesToFinish;
    } cases[] = {
        {360.0f, Vector3(5, 0, 0), Vector3(1, 0, 0), 1},
        {180.0f, Vector3(5, 0, 0), Vector3(0.70710678f, 0, 0.70710678f), 2},
        {180.0f, Vector3(-4, 7, 0), Vector3(-0.70710678f, 0, 0.70710678f), 2},  // height is ignored
        {360.0f, Vector3(-3, -1, -3), Vector3(-1, 0, 0), 2},                    // 135 degrees: 90, then 45
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "speed " << c.speed << " to " << c.offset.x << "," << c.offset.z);
        head->transform()->rotation(Quaternion::identity());
        goal->transform()->position(PositionOf(head) + c.offset);
        looker->Speed = Constant(c.speed);
        // The previous row has finished and would leave the looker idle; switching it off and on
        // arms it for this one. The counter is cleared afterwards so that it counts this row
        // alone.
        looker->gameObject()->SetActive(false);
        looker->gameObject()->SetActive(true);
        finishes = 0;
        context.Tick();
        EXPECT_EQ(Forward(), c.forwardAfterOneFrame);
        // A row that needs one frame has finished already and asks for no more here.
        context.Tick(c.framesToFinish - 1);
        EXPECT_EQ(finishes, 1);
        EXPECT_EQ(Forward(), Vector3(c.offset.x, 0, c.offset.z).normalized());
        EXPECT_EQ(head->transform()->up(), Vector3::up()) << "stays upright";
        context.Tick(2);
        EXPECT_EQ(finishes, 1);
    }
}

TEST_F(LookTowardsTest, AGoalStraightAboveFinishesInTheFirstFrameWithoutTurning) {
    const Quaternion tilted = Quaternion::Euler(0, 30, 0);
    head->transform()->rotation(tilted);
    // With the height left out, the direction to this goal has no length and gives no heading.
    // That counts as facing it, so the event comes at once and the rotation must stay as it was.
    goal->transform()->position(PositionOf(head) + Vector3(0, 5, 0));
    looker->Speed = Constant(90.0f);
    context.Tick();
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(head->transform()->rotation(), tilted);
}

TEST_F(LookTowardsTest, ReactivatingArmsItAgainAndMissingObjectsDoNothing) {
    looker->Speed = Constant(360.0f);
    goal->transform()->position(Vector3(6, 2, 3));
    context.Tick();
    ASSERT_EQ(finishes, 1);
    // Now directly behind the head's first direction: from +X this is another 90 degrees, one
    // frame's turn at 360 degrees a second.
    goal->transform()->position(Vector3(1, 2, -5));
    context.Tick();
    EXPECT_EQ(Forward(), Vector3(1, 0, 0)) << "complete until reactivated";
    looker->gameObject()->SetActive(false);
    looker->gameObject()->SetActive(true);
    context.Tick(2);
    EXPECT_EQ(Forward(), Vector3(0, 0, -1));
    EXPECT_EQ(finishes, 2);

    looker->Object.Constance = nullptr;
    looker->Target.Mode = 1;  // a shared variable that is not set
    EXPECT_THAT(WarningsOf(*looker),
                ElementsAre("Object names no scene object", "Target reads a GameObjectVariable that is not set"));
    // Armed again on purpose: a looker that was still complete would leave the count at 2 whatever
    // its objects were.
    looker->gameObject()->SetActive(false);
    looker->gameObject()->SetActive(true);
    context.Tick(2);
    EXPECT_EQ(finishes, 2);
}

}  // namespace
}  // namespace QuorvelGameKit::testing
