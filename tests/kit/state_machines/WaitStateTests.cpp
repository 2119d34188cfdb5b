/*
 * Runs WaitState in a state machine at a fixed frame length and checks its counter, the machine's
 * current state and the journal written by probes. The fixture holds a one-second wait that leads
 * to Next; tests adjust the fields before MakeMachine, then advance frames with Tick.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "StateProbe.h"
#include "TestContext.h"
#include "engine/core/Random.h"
#include "kit/state_machines/WaitState.h"

namespace QuorvelGameKit::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Quarter-second frames add up exactly.
class WaitStateTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.25f;

    WaitStateTest() {
        state->MaxTime.FloatValue = 1.0f;
        state->NextState = next;
    }
    // The frame in which the machine entered Next.
    int FrameNextStarted() const {
        // std::stoi stops at the first non-digit, so "5 Next start" gives 5. The result is -1 when
        // Next was never entered.
        for (const std::string& line : journal)
            if (line.ends_with("Next start")) return std::stoi(line);
        return -1;
    }

    engine::testing::TestContext context{kFrame};
    Journal journal;
    WaitState* state = MakeState<WaitState>("Wait");
    Probe* next = MakeProbe("Next", journal);
};

// The expected length is MaxTime + draw * RandomTimeAdd, so 1 + 0.5 * 1 = 1.5 s. That takes six
// updates, in frames 1 to 6, and Next starts in frame 7.
TEST_F(WaitStateTest, LastsMaxTimePlusTheRandomShareOfRandomTimeAdd) {
    const struct {
        float randomTimeAdd;
        float draw;
        float maxTang;
        int nextStarts;  // entered in frame 1 and updated from frame 1 on
    } cases[] = {{0.0f, 0.7f, 1.0f, 5}, {1.0f, 0.5f, 1.5f, 7}, {1.0f, 1.0f, 2.0f, 9}, {1.0f, 0.0f, 1.0f, 5}};
    for (const auto& c : cases) {
        // Each case counts frames from 1 again, and the cleared journal keeps FrameNextStarted
        // from finding an earlier case's entry.
        engine::testing::TestContext caseContext(kFrame);
        journal.clear();
        auto* wait = MakeState<WaitState>("Wait");
        wait->MaxTime.FloatValue = 1.0f;
        wait->RandomTimeAdd.FloatValue = c.randomTimeAdd;
        wait->NextState = MakeProbe("Next", journal);
        engine::Random::ScriptDraws({c.draw});
        MakeMachine(wait);
        caseContext.Tick(10);
        EXPECT_EQ(wait->maxTang, c.maxTang) << c.randomTimeAdd << " " << c.draw;
        EXPECT_EQ(wait->tang, c.maxTang) << "clamped at the end";
        EXPECT_EQ(FrameNextStarted(), c.nextStarts) << c.randomTimeAdd << " " << c.draw;
    }
}

TEST_F(WaitStateTest, EveryEntryStartsTheCountAgain) {
    StateMachine* machine = MakeMachine(state);
    context.Tick(2);
    machine->CurrentState = next;
    context.Tick(2);
    machine->CurrentState = state;
    context.Tick();
    EXPECT_EQ(state->tang, 0.0f) << "entered, not yet updated";
    // Three updates reach 0.75 s. Had the 0.5 s of the first stay been kept, the machine would
    // have moved on already.
    context.Tick(3);
    EXPECT_EQ(machine->CurrentState, state);
    context.Tick();
    EXPECT_EQ(machine->CurrentState, next);
}

TEST_F(WaitStateTest, WithoutANextStateItStaysForGoodAndKeepsItsParallelStateRunning) {
    state->NextState = nullptr;
    state->ParallelState = MakeProbe("P", journal);
    EXPECT_THAT(WarningsOf(*state), ElementsAre("NextState is not set: the state stays current for good"));
    StateMachine* machine = MakeMachine(state);
    context.Tick(8);
    EXPECT_EQ(machine->CurrentState, state);
    EXPECT_EQ(state->tang, 1.0f);
    EXPECT_EQ(journal.back(), "8 P update");
}

TEST_F(WaitStateTest, AnUnreadableTimeWarnsAndCountsNothing) {
    state->RandomTimeAdd.Mode = 1;
    EXPECT_THAT(WarningsOf(*state), ElementsAre("RandomTimeAdd reads a FloatVariable that is not set"));
    StateMachine* machine = MakeMachine(state);
    // Two seconds pass, so counting towards MaxTime alone would have left the state by now.
    context.Tick(8);
    EXPECT_EQ(machine->CurrentState, state);
    EXPECT_EQ(state->tang, 0.0f);

    state->RandomTimeAdd.Mode = 0;
    EXPECT_THAT(WarningsOf(*state), IsEmpty());
}

}  // namespace
}  // namespace QuorvelGameKit::testing
