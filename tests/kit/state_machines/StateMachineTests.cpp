/*
 * Pins down the timing of the component machine with journalling probes. A state writes its
 * request into CurrentState; a later frame compares it with DeltaCurrentState, the state actually
 * entered, and does the exit and entry. The tests follow that hand-over through normal switches,
 * switches made inside an entry, empty and destroyed states, and switching the machine's object
 * off and on. Expected lines begin with the frame number, so they fix the frame of each call as
 * well as the order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StateProbe.h"
#include "TestContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "kit/state_machines/StateMachine.h"

namespace QuorvelGameKit::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class StateMachineTest : public ::testing::Test {
protected:
    // Members are built in this order: the context exists before the probes' objects are created,
    // and the journal before the probes take its address.
    engine::testing::TestContext context;
    Journal journal;
    Probe* a = MakeProbe("A", journal);
    Probe* b = MakeProbe("B", journal);
};

TEST_F(StateMachineTest, ASwitchWrittenInFrameNIsCarriedOutInNPlusOneAndUpdatedFromNPlusTwo) {
    StateMachine* machine = MakeMachine(a);
    a->onUpdate = [&](StateMachine* m) {
        if (engine::Time::frameCount() == 3) m->CurrentState = b;
    };
    context.Tick(3);
    EXPECT_THAT(LinesOfFrame(journal, 1), ElementsAre("1 A start", "1 A update")) << "entered and updated at once";
    // The machine keeps its start state apart from the current one, which lets it return there
    // after reactivation when ResetStateOnEnable is set.
    EXPECT_EQ(machine->_deltaStartState, a);
    EXPECT_EQ(machine->CurrentState, b);
    EXPECT_EQ(machine->DeltaCurrentState, a) << "the requested state is not running yet";

    context.Tick(2);
    // The switching frame has no update. Only the start state is entered and updated in the same
    // frame.
    EXPECT_THAT(LinesOfFrame(journal, 4), ElementsAre("4 A exit", "4 B start"));
    EXPECT_THAT(LinesOfFrame(journal, 5), ElementsAre("5 B update"));
    EXPECT_EQ(machine->DeltaCurrentState, b);
}

TEST_F(StateMachineTest, AStateThatSwitchesFromItsEntryLeavesTheMachineInTheOtherStateUnentered) {
    Probe* c = MakeProbe("C", journal);
    StateMachine* machine = MakeMachine(a);
    a->onUpdate = [&](StateMachine* m) { m->CurrentState = b; };
    // Runs during the switch from A to B in frame 2. The machine then takes C as already entered,
    // so frame 3 updates C without exiting B or starting C.
    b->onStart = [&](StateMachine* m) { m->CurrentState = c; };
    context.Tick(3);
    EXPECT_THAT(LinesOfFrame(journal, 2), ElementsAre("2 A exit", "2 B start"));
    EXPECT_THAT(LinesOfFrame(journal, 3), ElementsAre("3 C update")) << "C runs without its entry";
    EXPECT_EQ(machine->DeltaCurrentState, c);
    // The entry sets _FixedMachine and the exit clears it. A state that is skipped over without an
    // exit therefore stays tied to the machine.
    EXPECT_EQ(b->_FixedMachine, machine) << "B was entered and is never left, so it keeps its physics steps";
}

TEST_F(StateMachineTest, ASwitchToNoStateLeavesThePreviousOneAndRunsNothing) {
    StateMachine* machine = MakeMachine(a);
    a->onUpdate = [&](StateMachine* m) { m->CurrentState = nullptr; };
    // Frame 1 requests the empty state, frame 2 exits A, and frames 3 and 4 have nothing to run.
    context.Tick(4);
    EXPECT_THAT(journal, ElementsAre("1 A start", "1 A update", "2 A exit"));
    EXPECT_FALSE(machine->DeltaCurrentState);
}

TEST_F(StateMachineTest, ADestroyedStateCountsAsEmpty) {
    StateMachine* machine = MakeMachine(a);
    context.Tick();
    machine->CurrentState = b;
    // Destroyed after the switch was requested but before it is carried out, so the machine finds
    // no previous state to exit and goes straight to B's start.
    engine::Object::DestroyImmediate(a->gameObject());
    context.Tick(2);
    EXPECT_THAT(LinesOfFrame(journal, 2), ElementsAre("2 B start")) << "no exit for the destroyed state";
    EXPECT_THAT(LinesOfFrame(journal, 3), ElementsAre("3 B update"));

    engine::Object::DestroyImmediate(b->gameObject());
    const std::size_t before = journal.size();
    context.Tick(2);
    EXPECT_EQ(journal.size(), before) << "a destroyed current state runs nothing";
    EXPECT_FALSE(machine->CurrentState);

    Probe* c = MakeProbe("C", journal);
    machine->CurrentState = c;
    context.Tick();
    // The ticks add up to 1 + 2 + 2 + 1 = 6. The machine recovers from a destroyed state as soon
    // as a new one is written, and this frame holds only the entry.
    EXPECT_EQ(journal.back(), "6 C start");
}

TEST_F(StateMachineTest, ReactivationReturnsToTheStartStateOnlyWhenAskedAndOnlyWhenAway) {
    // A reset while already in A neither exits nor restarts it. A reset from B puts B's exit and
    // A's start into the first frame, which leaves A's update for the second.
    struct Case {
        bool reset;
        bool awayFromStart;
        std::vector<std::string> afterReactivation;  // the two frames after it
    } cases[] = {
        {true, false, {"A update", "A update"}},
        {true, true, {"B exit", "A start", "A update"}},
        {false, true, {"B update", "B update"}},
    };
    for (const Case& c : cases) {
        engine::testing::TestContext caseContext;
        Journal lines;
        Probe* start = MakeProbe("A", lines);
        Probe* other = MakeProbe("B", lines);
        StateMachine* machine = MakeMachine(start);
        machine->ResetStateOnEnable = c.reset;
        caseContext.Tick(2);
        if (c.awayFromStart) {
            machine->CurrentState = other;
            // Two frames are needed: one to exit A and start B, and one for B's first update, so B
            // is fully running when the object goes inactive.
            caseContext.Tick(2);
        }
        machine->gameObject()->SetActive(false);
        caseContext.Tick(2);
        lines.clear();
        machine->gameObject()->SetActive(true);
        caseContext.Tick(2);
        std::vector<std::string> what;
        // Cuts off the frame number, so "5 B exit" becomes "B exit" and cases with different frame
        // counts can be compared.
        for (const std::string& line : lines) what.push_back(line.substr(line.find(' ') + 1));
        EXPECT_EQ(what, c.afterReactivation) << "reset " << c.reset << ", away " << c.awayFromStart;
    }
}

TEST_F(StateMachineTest, DeactivationLeavesNoState) {
    StateMachine* machine = MakeMachine(a);
    context.Tick();
    machine->gameObject()->SetActive(false);
    context.Tick(3);
    EXPECT_THAT(journal, ElementsAre("1 A start", "1 A update"));
    // Deactivation calls no exit, so the tie made at the entry remains and the state can go on
    // after reactivation.
    EXPECT_EQ(a->_FixedMachine, machine) << "the state is still held";
}

TEST_F(StateMachineTest, AMachineWithoutAStartStateWarnsAndIdles) {
    StateMachine* machine = MakeMachine(nullptr);
    std::vector<std::string> warnings;
    machine->CollectWarnings(warnings);
    EXPECT_THAT(warnings, ElementsAre("CurrentState is not set: the machine runs no state"));
    context.Tick(3);
    EXPECT_THAT(journal, IsEmpty());

    // The warning depends on the field's value at the time of the call, so it goes away without a
    // tick.
    machine->CurrentState = a;
    warnings.clear();
    machine->CollectWarnings(warnings);
    EXPECT_THAT(warnings, IsEmpty());
}

}  // namespace
}  // namespace QuorvelGameKit::testing
