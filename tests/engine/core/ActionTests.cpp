/*
 * Covers three pieces of the core: the Action multicast list, the PooledFunction callable holder
 * and the capturing of log lines. The Action tests record calls in a vector or counter and compare
 * order and number after adding, removing and invoking. The PooledFunction test runs one helper
 * over callables of different size and alignment and counts live copies to find leaks or double
 * destruction.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "TestContext.h"
#include "engine/core/Action.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PooledFunction.h"

namespace engine {
namespace {

using Calls = std::vector<std::string>;

// Keeps a pointer to the shared call list, which must outlive the listener.
struct Listener {
    void Hear(int value) { calls->push_back(name + ":" + std::to_string(value)); }
    void Other(int value) { calls->push_back(name + " other:" + std::to_string(value)); }
    std::string name;
    Calls* calls;
};

class Ear : public Behaviour {
public:
    void Hear() { ++heard; }
    int heard = 0;
};

TEST(ActionTest, InvokesInOrderAddedAndRemovesTheLatestEqualBinding) {
    Calls calls;
    Listener a{"a", &calls};
    Listener b{"b", &calls};
    Action<int> action;
    action += Bind(&a, &Listener::Hear);
    action += Bind(&b, &Listener::Hear);
    action += Bind(&a, &Listener::Other);
    action += Bind(&a, &Listener::Hear);
    action(1);
    EXPECT_EQ(calls, (Calls{"a:1", "b:1", "a other:1", "a:1"}));

    calls.clear();
    // The delegate passed here is a new one, so bindings are matched by object and method and not
    // by identity. Removing the first match instead of the last would leave b, a other, a as the
    // order.
    action -= Bind(&a, &Listener::Hear);   // the last one added
    action -= Bind(&b, &Listener::Other);  // never added: nothing happens
    action(2);
    EXPECT_EQ(calls, (Calls{"a:2", "b:2", "a other:2"}));
    EXPECT_EQ(action.Count(), 3u);
}

TEST(ActionTest, LambdasAreRemovedThroughTheirOwnDelegate) {
    int hits = 0;
    Action<> action;
    Delegate<> counter([&hits] { ++hits; });
    action += counter;
    action += [&hits] { hits += 10; };
    // A lambda has no object and method to compare, so removal needs the delegate that was added
    // or a copy of it. Here nothing is removed, and the next call gives 1 + 10 = 11.
    action -= Delegate<>([&hits] { ++hits; });  // a different callable, however alike
    action();
    EXPECT_EQ(hits, 11);
    action -= counter;
    action();
    EXPECT_EQ(hits, 21);
}

TEST(ActionTest, ListenersChangingTheListDuringInvokeTakeEffectNextTime) {
    Calls calls;
    Action<> action;
    // Declared before it is assigned so that the lambda can capture it by reference and remove
    // itself.
    Delegate<> self;
    self = Delegate<>([&] {
        calls.push_back("self");
        action -= self;
        action += [&] { calls.push_back("late"); };
    });
    action += self;
    action += [&] { calls.push_back("second"); };
    action();
    EXPECT_EQ(calls, (Calls{"self", "second"}));
    calls.clear();
    action();
    EXPECT_EQ(calls, (Calls{"second", "late"}));
}

TEST(ActionTest, AListenerRemovingOthersChangesTheNextInvocationNotThisOne) {
    Calls calls;
    Action<> action;
    Delegate<> first([&] { calls.push_back("first"); });
    Delegate<> third([&] { calls.push_back("third"); });
    action += first;
    action += [&] {
        calls.push_back("second");
        action -= first;  // already called
        action -= third;  // still to come in this invocation
    };
    action += third;
    action();
    // The third listener still runs although it was removed before its turn: an invocation works
    // through the list as it stood when it began.
    EXPECT_EQ(calls, (Calls{"first", "second", "third"}));
    calls.clear();
    action();
    EXPECT_EQ(calls, (Calls{"second"}));
}

TEST(ActionTest, BindingToADestroyedObjectIsSkipped) {
    testing::TestContext context;
    Ear* ear = GameObject::Create("ear")->AddComponent<Ear>();
    Action<> action;
    action += Bind(ear, &Ear::Hear);
    action();
    EXPECT_EQ(ear->heard, 1);
    Object::DestroyImmediate(ear->gameObject());
    action();  // must not touch the freed component
    // The binding to the destroyed component is skipped but stays in the list, so IsEmpty does not
    // tell whether a live listener is left.
    EXPECT_FALSE(action.IsEmpty());
}

// Counts its live copies, so that a test sees every copy made by the function destroyed again.
struct Tally {
    explicit Tally(int& live) : live(&live) { ++live; }
    Tally(const Tally& other) : live(other.live) { ++*live; }
    // A move counts as one more live object, because the moved-from one is still destroyed later
    // and counts itself down then.
    Tally(Tally&& other) noexcept : live(other.live) { ++*live; }
    ~Tally() { --*live; }
    int* live;
};

// Padding and Alignment steer how the function has to store the callable. The padding is zero, so
// bytes[0] adds nothing to the sum unless the stored bytes were damaged on the way.
template <std::size_t Padding, std::size_t Alignment = alignof(std::max_align_t)>
struct alignas(Alignment) Callable {
    Tally tally;
    std::array<char, Padding> bytes{};
    int* calls;
    void operator()(int by) { *calls += by + bytes[0]; }
};

template <typename F>
void ExpectCopiesMovesAndDropsBalance(F callable, int& live) {
    int calls = 0;
    callable.calls = &calls;
    {
        engine::PooledFunction<void(int)> first(callable);
        engine::PooledFunction<void(int)> copy = first;
        // The arguments are distinct powers of two, so the total 1 + 2 + 4 + 8 = 15 shows that
        // each call arrived exactly once.
        first(1);
        copy(2);
        engine::PooledFunction<void(int)> moved = std::move(first);
        EXPECT_FALSE(static_cast<bool>(first));  // NOLINT(bugprone-use-after-move): moved-from is empty
        moved(4);
        copy = moved;  // drops the old copy
        copy(8);
        moved = engine::PooledFunction<void(int)>();
        EXPECT_FALSE(static_cast<bool>(moved));
        EXPECT_TRUE(static_cast<bool>(copy));
    }
    EXPECT_EQ(calls, 15);
    EXPECT_EQ(live, 1);  // only the test's own callable is left
}

TEST(PooledFunctionTest, InlinePooledAndOverAlignedCallablesCopyMoveAndDropCleanly) {
    int live = 0;
    ExpectCopiesMovesAndDropsBalance(Callable<4>{Tally(live), {}, nullptr}, live);      // held inside
    ExpectCopiesMovesAndDropsBalance(Callable<200>{Tally(live), {}, nullptr}, live);    // a pooled block
    ExpectCopiesMovesAndDropsBalance(Callable<8, 64>{Tally(live), {}, nullptr}, live);  // stricter than the pools
    // The helper's own parameters are gone by now as well, so the count falls from 1 to 0.
    EXPECT_EQ(live, 0);
}

TEST(LogTest, CaptureCollectsLinesByLevelAndRestoresThePreviousSink) {
    std::vector<std::string> outer;
    Log::Sink previous = Log::SetSink([&outer](const LogLine& line) { outer.push_back(line.text); });
    {
        // Takes over the sink for this scope and hands it back on destruction, so the outer sink
        // sees nothing but the line logged afterwards.
        LogCapture capture;
        Log::Info("Save complete {}", "/tmp/x.json");
        Log::Warning("careful");
        Log::Error("bad {}", 3);
        EXPECT_EQ(capture.Texts(LogLevel::Info), std::vector<std::string>{"Save complete /tmp/x.json"});
        EXPECT_EQ(capture.Texts(LogLevel::Error), std::vector<std::string>{"bad 3"});
        EXPECT_TRUE(capture.Contains("careful"));
    }
    Log::Info("after");
    EXPECT_EQ(outer, std::vector<std::string>{"after"});
    // The outer sink refers to a local vector, so leaving it installed would make later log lines
    // write to a dead object.
    Log::SetSink(std::move(previous));
}

}  // namespace
}  // namespace engine
