#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestContext.h"
#include "engine/core/Action.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using Calls = std::vector<std::string>;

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

TEST(ActionTest, BindingToADestroyedObjectIsSkipped) {
    testing::TestContext context;
    Ear* ear = GameObject::Create("ear")->AddComponent<Ear>();
    Action<> action;
    action += Bind(ear, &Ear::Hear);
    action();
    EXPECT_EQ(ear->heard, 1);
    Object::DestroyImmediate(ear->gameObject());
    action();  // must not touch the freed component
    EXPECT_FALSE(action.IsEmpty());
}

TEST(LogTest, CaptureCollectsLinesByLevelAndRestoresThePreviousSink) {
    std::vector<std::string> outer;
    Log::Sink previous = Log::SetSink([&outer](const LogLine& line) { outer.push_back(line.text); });
    {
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
    Log::SetSink(std::move(previous));
}

}  // namespace
}  // namespace engine
