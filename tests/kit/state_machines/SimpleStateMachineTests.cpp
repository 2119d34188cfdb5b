/*
 * Pins down the order in which the plain, component-free state machine calls its states. Owner
 * holds the machine and three noting states, and passes itself to each call; the notes carry its
 * step number, so the expected journals show both order and timing. CurrentState is the requested
 * state and _deltaState the entered one. A step that finds them different does the exit and entry
 * and leaves the update to the next step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/state_machines/SimpleState.h"
#include "kit/state_machines/SimpleStateMachine.h"

namespace QuorvelGameKit::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// An owner as the machine's users have one: the states are its members, and each operation
// notes itself in the owner's journal with the owner's step number.
struct Owner {
    struct Noting : SimpleState<Owner> {
        explicit Noting(const char* name) : name(name) {}
        void EnterState(Owner* owner) override {
            owner->Note(name, "enter");
            // The hook runs after the note, so a switch made from inside the entry is journalled
            // as an entry first.
            if (onEnter) onEnter(owner);
        }
        SimpleState<Owner>* UpdateState(Owner* owner) override {
            owner->Note(name, "update");
            // Returning itself asks the machine to stay; a null return would leave it without a
            // current state.
            return next ? next : this;
        }
        void ExitState(Owner* owner) override { owner->Note(name, "exit"); }
        void FixedUpdateState(Owner* owner) override { owner->Note(name, "fixed"); }

        const char* name;
        SimpleState<Owner>* next = nullptr;  // what the update returns; itself when null
        std::function<void(Owner*)> onEnter;
    };

    void Note(const char* state, const char* what) {
        journal.push_back(std::to_string(step) + " " + state + " " + what);
    }
    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // Counted before the update, so the first step's notes carry 1. Physics calls do not
            // pass through here and carry the number of the last step.
            ++step;
            machine.UpdateState(this);
        }
    }

    Noting a{"A"}, b{"B"}, c{"C"};
    SimpleStateMachine<Owner> machine;
    std::vector<std::string> journal;
    int step = 0;
};

TEST(SimpleStateMachineTest, TheFirstStepEntersAndAReturnedStateIsSwitchedToAtTheNextStep) {
    Owner owner;
    owner.machine.CurrentState = &owner.a;
    owner.Step(2);
    // Step 3 still updates A, which returns B. Step 4 only exits A and enters B, and step 5 brings
    // B's first update.
    owner.a.next = &owner.b;
    owner.Step(3);
    EXPECT_THAT(owner.journal,
                ElementsAre("1 A enter", "2 A update", "3 A update", "4 A exit", "4 B enter", "5 B update"));
    EXPECT_EQ(owner.machine._deltaState, &owner.b);
}

TEST(SimpleStateMachineTest, WritingTheEnteredStateAgainNeitherLeavesNorEntersIt) {
    Owner owner;
    owner.machine.CurrentState = &owner.a;
    owner.Step();
    owner.machine.CurrentState = &owner.a;
    owner.Step();
    EXPECT_THAT(owner.journal, ElementsAre("1 A enter", "2 A update"));
}

TEST(SimpleStateMachineTest, PhysicsStepsGoToTheRequestedStateBeforeItsEntry) {
    Owner owner;
    owner.machine.CurrentState = &owner.a;
    owner.Step();
    owner.machine.CurrentState = &owner.b;
    // B is requested but not yet entered, and still gets the physics call instead of A. No step
    // has been taken since A's entry, so the note carries 1.
    owner.machine.FixedUpdateState(&owner);
    owner.Step();
    EXPECT_THAT(owner.journal, ElementsAre("1 A enter", "1 B fixed", "2 A exit", "2 B enter"));
}

TEST(SimpleStateMachineTest, AStateThatSwitchesFromItsEntryLeavesTheOtherStateEnteredWithoutItsEntry) {
    Owner owner;
    // Written while the machine is still entering A. Afterwards C counts as the entered state, so
    // step 2 updates it with neither an exit of A nor an entry of C.
    owner.a.onEnter = [](Owner* o) { o->machine.CurrentState = &o->c; };
    owner.machine.CurrentState = &owner.a;
    owner.Step(2);
    EXPECT_THAT(owner.journal, ElementsAre("1 A enter", "2 C update"));
    EXPECT_EQ(owner.machine._deltaState, &owner.c);
}

TEST(SimpleStateMachineTest, WithoutACurrentStateAStepDoesNothing) {
    Owner owner;
    owner.Step(2);
    owner.machine.FixedUpdateState(&owner);
    EXPECT_THAT(owner.journal, IsEmpty());

    owner.machine.CurrentState = &owner.a;
    // This is step 3: the two idle steps were counted too, though they noted nothing.
    owner.Step();
    owner.a.next = nullptr;
    owner.machine.CurrentState = nullptr;  // as an update returning no state leaves it
    // Steps 4 and 5 find no current state, yet A stays remembered as entered. That is why its exit
    // comes only in step 6, together with the entry of B.
    owner.Step(2);
    EXPECT_THAT(owner.journal, ElementsAre("3 A enter")) << "the entered state is not left";
    owner.machine.CurrentState = &owner.b;
    owner.Step();
    EXPECT_THAT(owner.journal, ElementsAre("3 A enter", "6 A exit", "6 B enter"));
}

}  // namespace
}  // namespace QuorvelGameKit::testing
