#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "kit/state_machines/ExampleSimpleStateMachine.h"

namespace QuorvelGameKit::testing {
namespace {

using ::testing::ElementsAre;

// A quarter-second frame keeps the waits' sums exact: a 1 s wait ticks in the four frames after
// the entry and times out in the fifth.
class ExampleSimpleStateMachineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.25f;

    // "<frame> <line>" for every info line logged so far.
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        for (std::size_t i = seen_; i < context.log().Lines().size(); ++i) {
            const engine::LogLine& line = context.log().Lines()[i];
            if (line.level == engine::LogLevel::Info) notes_.push_back(std::to_string(frames_[i]) + " " + line.text);
        }
        seen_ = context.log().Lines().size();
        return notes_;
    }
    void Tick(int count) {
        for (int i = 0; i < count; ++i) {
            context.Tick();
            frames_.resize(context.log().Lines().size(), engine::Time::frameCount());
        }
    }

    engine::testing::TestContext context{kFrame};
    ExampleSimpleStateMachine* example =
        engine::GameObject::Create("Example")->AddComponent<ExampleSimpleStateMachine>();

private:
    std::vector<int> frames_;
    std::vector<std::string> notes_;
    std::size_t seen_ = 0;
};

// A fresh machine updates before the timers it makes, so it takes each switch in the frame after
// the time-out: 1 s of ticks, the time-out frame and the switching frame.
TEST_F(ExampleSimpleStateMachineTest, TheLogAlternatesIdleAndWalkOnceASecondPlusTheSwitchingFrames) {
    Tick(19);
    EXPECT_THAT(Lines(), ElementsAre("1 Idle", "7 Walk", "13 Idle", "19 Walk"));
}

// The wait started before the re-activation still switches: in its time-out frame (6) where the
// machine updates after the timers, in the next (7) where before; the order between classes in a
// frame is not defined.
TEST_F(ExampleSimpleStateMachineTest, ReactivationReentersIdleOnlyWhenWalkIsEnteredAndPendingWaitsStillSwitch) {
    const auto walk = ::testing::AnyOf("6 Walk", "7 Walk");
    Tick(2);
    example->gameObject()->SetActive(false);
    example->gameObject()->SetActive(true);
    Tick(1);
    EXPECT_THAT(Lines(), ElementsAre("1 Idle")) << "Idle is entered already";
    Tick(5);
    EXPECT_THAT(Lines(), ElementsAre("1 Idle", walk)) << "the wait started before still switches";

    example->gameObject()->SetActive(false);
    example->gameObject()->SetActive(true);
    Tick(1);
    EXPECT_THAT(Lines(), ElementsAre("1 Idle", walk, "9 Idle")) << "Walk is left for Idle at once";
    Tick(6);
    EXPECT_THAT(Lines(), ElementsAre("1 Idle", walk, "9 Idle", "15 Walk"))
        << "Walk's own wait, timing out meanwhile, asks for the Idle already entered";
}

TEST_F(ExampleSimpleStateMachineTest, AWaitThatOutlivesItsMachineSwitchesNothing) {
    Tick(2);
    engine::Object::Destroy(example->gameObject());
    Tick(8);
    EXPECT_THAT(Lines(), ElementsAre("1 Idle"));
}

}  // namespace
}  // namespace QuorvelGameKit::testing
