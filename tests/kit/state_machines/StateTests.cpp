/*
 * Checks what the base state does for its chain of parallel states. A machine calls only its
 * current state, which passes start, update and exit along ParallelState, so one call reaches the
 * whole chain in order. Physics steps also arrive at each entered state on its own, and these
 * calls pass down the chain too, which makes states further along step more often. The remaining
 * tests cover chains that close into a loop, how such a loop is reported, and a partner that was
 * destroyed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StateProbe.h"
#include "TestContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "kit/state_machines/State.h"
#include "kit/state_machines/StateMachine.h"

namespace QuorvelGameKit::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One physics step per frame (the context's default frame time is the fixed step).
class StateTest : public ::testing::Test {
protected:
    engine::testing::TestContext context;
    Journal journal;
    Probe* a = MakeProbe("A", journal);
    Probe* p = MakeProbe("P", journal);
    Probe* q = MakeProbe("Q", journal);
};

TEST_F(StateTest, AChainOfParallelStatesRunsAfterItsStateInChainOrder) {
    a->ParallelState = p;
    p->ParallelState = q;
    Probe* b = MakeProbe("B", journal);
    StateMachine* machine = MakeMachine(a);
    a->onUpdate = [&](StateMachine* m) { m->CurrentState = b; };
    context.Tick();
    // The whole chain is started before the first update. A's request for B does not cut the frame
    // short: P and Q are still updated.
    EXPECT_THAT(journal, ElementsAre("1 A start", "1 P start", "1 Q start", "1 A update", "1 P update", "1 Q update"));
    for (Probe* state : {a, p, q}) EXPECT_EQ(state->_FixedMachine, machine) << state->name();

    journal.clear();
    context.Tick();
    // The exit also runs along the chain, and the whole chain is left before B starts.
    EXPECT_THAT(journal, ElementsAre("2 A exit", "2 P exit", "2 Q exit", "2 B start"));
    for (Probe* state : {a, p, q}) EXPECT_FALSE(state->_FixedMachine) << state->name();
}

TEST_F(StateTest, PhysicsStepsReachAnEnteredStateAndAgainEachParallelStateThroughItsPartner) {
    a->ParallelState = p;
    p->ParallelState = q;
    MakeMachine(a);
    context.Tick(3);  // entered in frame 1, which already steps after the Start calls
    // In each frame A steps once, P on its own and through A, and Q on its own, through P and
    // through A. Three frames of 1, 2 and 3 calls give 3, 6 and 9.
    EXPECT_EQ(a->steps, 3);
    EXPECT_EQ(p->steps, 6) << "its own moment and A's";
    EXPECT_EQ(q->steps, 9) << "its own moment, P's and A's through P";

    a->steps = p->steps = q->steps = 0;
    q->gameObject()->SetActive(false);
    context.Tick();
    // Of its three calls per frame Q loses only its own; those passed on from A and P remain.
    EXPECT_EQ(q->steps, 2) << "an inactive object's state is stepped only through its partners";
    EXPECT_THAT(LinesOfFrame(journal, 4), ElementsAre("4 A update", "4 P update", "4 Q update"))
        << "updates run whether or not the state's object is active";
}

TEST_F(StateTest, AStateHasNoPhysicsStepsBeforeItsEntryOrAfterItsExit) {
    a->ParallelState = p;
    context.Tick(2);
    EXPECT_EQ(a->steps + p->steps, 0);

    StateMachine* machine = MakeMachine(a);
    context.Tick(2);
    machine->CurrentState = nullptr;
    // This frame carries out the exit, so the counters are cleared after it and only later frames
    // are judged.
    context.Tick();
    a->steps = p->steps = 0;
    context.Tick(2);
    EXPECT_EQ(a->steps + p->steps, 0);
}

TEST_F(StateTest, ALoopOfParallelStatesIsWalkedOnceRoundByEveryChain) {
    struct Case {
        const char* loop;
        std::vector<Probe*> states;  // a's chain, closing back on its first entry
        std::vector<std::string> frame1;
        // Each state in the loop gets its own physics call and passes it once round. In a loop of
        // three, each state is therefore stepped three times per physics step.
        int stepsPerStep;  // of each state in the loop
    } cases[] = {
        {"A -> A", {a}, {"1 A start", "1 A update"}, 1},
        {"A -> P -> A", {a, p}, {"1 A start", "1 P start", "1 A update", "1 P update"}, 2},
        {"A -> P -> Q -> A",
         {a, p, q},
         {"1 A start", "1 P start", "1 Q start", "1 A update", "1 P update", "1 Q update"},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loop);
        engine::testing::TestContext caseContext;
        Journal lines;
        std::vector<Probe*> loop;
        // The fixture's probes serve only as a source of names here. Each case builds new ones in
        // its own context, with a journal that starts empty.
        for (Probe* state : c.states) loop.push_back(MakeProbe(state->name(), lines));
        // The remainder joins the last state to the first; with a single state it gives index 0,
        // so the state becomes its own partner.
        for (std::size_t i = 0; i < loop.size(); ++i) loop[i]->ParallelState = loop[(i + 1) % loop.size()];
        StateMachine* machine = MakeMachine(loop[0]);
        caseContext.Tick();
        EXPECT_EQ(lines, c.frame1);
        for (Probe* state : loop) EXPECT_EQ(state->steps, c.stepsPerStep) << state->name();

        lines.clear();
        machine->CurrentState = nullptr;
        caseContext.Tick();
        // Start, update and exit go round once from the current state, unlike the physics steps,
        // which each member sends round for itself.
        EXPECT_EQ(lines.size(), loop.size()) << "one exit each";
        for (Probe* state : loop) EXPECT_FALSE(state->_FixedMachine) << state->name();
        EXPECT_THAT(ErrorsOf(*loop[0]), ElementsAre(std::string("parallel states form a cycle: ") + c.loop));
    }
}

TEST_F(StateTest, TheLoopErrorNamesTheLoopFromWhereItClosesAndAStraightChainGivesNone) {
    p->ParallelState = q;
    q->ParallelState = p;
    a->ParallelState = p;
    // A leads into the loop but is not part of it, so the text begins at P, the first state met
    // again. Asked from Q, the same loop begins at Q.
    EXPECT_THAT(ErrorsOf(*a), ElementsAre("parallel states form a cycle: P -> Q -> P"));
    EXPECT_THAT(ErrorsOf(*q), ElementsAre("parallel states form a cycle: Q -> P -> Q"));

    q->ParallelState = nullptr;
    EXPECT_THAT(ErrorsOf(*a), IsEmpty());
}

TEST_F(StateTest, ADestroyedParallelStateIsSkipped) {
    a->ParallelState = p;
    // The reference in ParallelState now counts as empty, so the chain ends at A and the calls
    // find nothing to pass on to.
    engine::Object::DestroyImmediate(p->gameObject());
    MakeMachine(a);
    context.Tick();
    EXPECT_THAT(journal, ElementsAre("1 A start", "1 A update"));
}

}  // namespace
}  // namespace QuorvelGameKit::testing
