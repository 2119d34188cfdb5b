/*
 * Checks the Wait handle together with the WaitTimer object it creates in the active scene. A wait
 * calls OnWaitAction in its running frames, raises OnTimeOutAction once in the frame after it
 * falls due, and its object is destroyed at the end of that frame. Tests build a TestContext
 * first, since a Wait needs a world to put its object in, then attach callbacks before the first
 * Tick. Copies of a handle refer to the same timer and go on answering with its last values once
 * it has gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "TestContext.h"
#include "TimingTestTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "kit/timing/Wait.h"
#include "kit/timing/WaitTimer.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::testing::TestContext;

// What one wait did, frame by frame.
struct WaitRecorder {
    // The float and frame lists grow together, so index i in both belongs to the same call.
    std::vector<float> tangs;  // Tang seen by each per-frame call
    std::vector<int32_t> waitFrames;
    std::vector<int32_t> timeOutFrames;
    std::vector<bool> objectLiveAtTimeOut;

    // The callbacks hold the recorder by address, so it must stay in place for as long as frames
    // run. They take the handle by copy, which still reads the same timer.
    void Attach(Wait& wait) {
        wait.OnWaitAction() += [this, wait] {
            tangs.push_back(wait.Tang());
            waitFrames.push_back(engine::Time::frameCount());
        };
        wait.OnTimeOutAction() += [this, wait] {
            timeOutFrames.push_back(engine::Time::frameCount());
            objectLiveAtTimeOut.push_back(wait.Object().IsLive());
        };
    }
};

TEST(WaitTest, ConstructionMakesAFreshRootTimerObjectInTheActiveScene) {
    RegisterTimingTestTypes();
    TestContext context;
    // Placed away from the origin so that the check for a zero position means something with
    // another object in the scene.
    engine::GameObject* elsewhere = engine::GameObject::Create("Elsewhere");
    elsewhere->transform()->position(engine::Vector3(5, 6, 7));

    Wait wait(2.5f);

    ASSERT_TRUE(wait.Object().IsLive());
    engine::GameObject* object = wait.Object().Get();
    EXPECT_EQ(object->name(), "WaitTimer");
    EXPECT_EQ(object->scene(), context.world().activeScene());
    EXPECT_EQ(object->transform()->parent(), nullptr);
    EXPECT_TRUE(object->transform()->position() == engine::Vector3(0, 0, 0));
    // The count catches an extra component that the lookups below would not notice.
    EXPECT_EQ(object->ComponentCount(), 2u) << "a Transform and the timer, nothing else";
    ASSERT_TRUE(wait._timer.IsLive());
    EXPECT_EQ(wait._timer->gameObject(), object);
    EXPECT_EQ(wait._timer.Get(), object->GetComponent<WaitTimer>());
    EXPECT_FLOAT_EQ(wait._timer->_maxTime, 2.5f);
    EXPECT_FLOAT_EQ(wait.MaxTime(), 2.5f);
    EXPECT_FLOAT_EQ(wait.CurrentTime(), 0.0f);
    EXPECT_FLOAT_EQ(wait.Tang(), 0.0f);
    EXPECT_TRUE(wait.OnWaitAction().IsEmpty());
    EXPECT_TRUE(wait.OnTimeOutAction().IsEmpty());
}

TEST(WaitTest, OneSecondAtSixtyFramesPerSecond) {
    RegisterTimingTestTypes();
    TestContext context(1.0f / 60.0f);
    Wait wait(1.0f);
    WaitRecorder recorder;
    recorder.Attach(wait);

    // Leaves room for 61 running frames and the time-out in frame 62, with frames to spare in
    // which a second time-out would show up.
    context.Tick(70);

    // Summing 1/60 in floats may need one frame more than the exact 60.
    const std::size_t calls = recorder.tangs.size();
    EXPECT_GE(calls, 60u);
    EXPECT_LE(calls, 61u);
    // Guards the index calls - 2 below, which would wrap around for fewer than two calls because
    // the count is unsigned.
    ASSERT_GE(calls, 2u);
    EXPECT_EQ(recorder.waitFrames.front(), 1) << "first tick in the frame after construction";
    for (std::size_t i = 1; i < calls; ++i) {
        EXPECT_GT(recorder.tangs[i], recorder.tangs[i - 1]) << "call " << i;
        EXPECT_EQ(recorder.waitFrames[i], recorder.waitFrames[i - 1] + 1) << "call " << i;
    }
    EXPECT_LT(recorder.tangs[calls - 2], 1.0f);
    EXPECT_EQ(recorder.tangs.back(), 1.0f) << "the last per-frame call sees full progress";

    ASSERT_EQ(recorder.timeOutFrames.size(), 1u);
    EXPECT_EQ(recorder.timeOutFrames[0], recorder.waitFrames.back() + 1) << "time-out comes one frame later";
    EXPECT_TRUE(recorder.objectLiveAtTimeOut[0]) << "the object goes at the end of the time-out frame";
    EXPECT_FALSE(wait.Object().IsLive());
    EXPECT_FALSE(wait._timer.IsLive());

    // CurrentTime keeps what the last frame added beyond the duration, which is less than one
    // frame, while Tang is held at exactly 1.
    EXPECT_GE(wait.CurrentTime(), 1.0f);
    EXPECT_LT(wait.CurrentTime(), 1.0f + context.frameTime);
    EXPECT_EQ(wait.Tang(), 1.0f);
}

// One duration with the results expected at 0.25 s a frame. A positive duration takes duration /
// 0.25 running frames, rounded up, and times out in the frame after: 1.1 s needs 5 frames, ends at
// 1.25 s and times out in frame 6.
struct DurationCase {
    const char* name;
    float duration;
    std::size_t waitCalls;
    int32_t timeOutFrame;
    float finalCurrentTime;
    float finalTang;
    friend void PrintTo(const DurationCase& c, std::ostream* out) { *out << c.name; }
};

class WaitDurationTest : public ::testing::TestWithParam<DurationCase> {};

// Quarter-second frames keep the sums exact.
TEST_P(WaitDurationTest, RunsPerFrameUntilDueThenTimesOutOnceInTheNextFrame) {
    RegisterTimingTestTypes();
    const DurationCase& c = GetParam();
    TestContext context(0.25f);
    Wait wait(c.duration);
    WaitRecorder recorder;
    recorder.Attach(wait);
    std::vector<float> tangsAtTimeOut;
    // A second callback on the same action reads Tang during the time-out itself. Comparing
    // against a one-element list also shows that it ran once.
    wait.OnTimeOutAction() += [&tangsAtTimeOut, wait] { tangsAtTimeOut.push_back(wait.Tang()); };

    // The four extra frames would expose a repeated time-out.
    context.Tick(c.timeOutFrame + 4);

    EXPECT_EQ(recorder.tangs.size(), c.waitCalls);
    // Zero and negative durations have no running frames, so there is no last value to look at.
    if (!recorder.tangs.empty()) {
        EXPECT_EQ(recorder.tangs.back(), 1.0f);
    }
    ASSERT_EQ(recorder.timeOutFrames.size(), 1u);
    EXPECT_EQ(recorder.timeOutFrames[0], c.timeOutFrame);
    EXPECT_EQ(tangsAtTimeOut, std::vector<float>{c.finalTang});
    EXPECT_FALSE(wait.Object().IsLive());
    EXPECT_EQ(wait.CurrentTime(), c.finalCurrentTime);
    EXPECT_EQ(wait.MaxTime(), c.duration);
    EXPECT_EQ(wait.Tang(), c.finalTang);
}

// Zero and negative durations time out in frame 1 with Tang at 0, not 1, and MaxTime still returns
// the negative value as given. The last argument names the tests; googletest accepts only unique
// names made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Durations, WaitDurationTest,
                         ::testing::Values(DurationCase{"Exact", 1.0f, 4, 5, 1.0f, 1.0f},
                                           DurationCase{"Overshoot", 1.1f, 5, 6, 1.25f, 1.0f},
                                           DurationCase{"Zero", 0.0f, 0, 1, 0.0f, 0.0f},
                                           DurationCase{"Negative", -2.0f, 0, 1, 0.0f, 0.0f}),
                         [](const ::testing::TestParamInfo<DurationCase>& info) { return info.param.name; });

TEST(WaitTest, CallbacksRunInTheOrderAddedAndTheEventAfterThem) {
    RegisterTimingTestTypes();
    TestContext context(0.25f);
    // Exactly one frame long: the wait callbacks run once, in frame 1, and the time-out follows in
    // frame 2.
    Wait wait(0.25f);
    std::vector<std::string> calls;
    wait.OnWaitAction() += [&calls] { calls.push_back("wait 1"); };
    wait.OnWaitAction() += [&calls] { calls.push_back("wait 2"); };
    // Added before both time-out callbacks, yet expected last: the action runs ahead of the event
    // whatever the order of registration.
    wait._timer->OnTimeOutEvent.AddListener([&calls] { calls.push_back("event"); });
    wait.OnTimeOutAction() += [&calls] { calls.push_back("time-out 1"); };
    // The read, combine and write-back form.
    engine::Action<> combined = wait.OnTimeOutAction();
    combined += [&calls] { calls.push_back("time-out 2"); };
    // Assigning replaces the stored callbacks rather than adding to them; otherwise "time-out 1"
    // would appear twice.
    wait.OnTimeOutAction(combined);

    context.Tick(4);

    EXPECT_EQ(calls, (std::vector<std::string>{"wait 1", "wait 2", "time-out 1", "time-out 2", "event"}));
}

TEST(WaitTest, TimeScaleZeroHaltsTheWaitWhilePerFrameCallsGoOn) {
    RegisterTimingTestTypes();
    TestContext context(0.25f);
    Wait wait(1.0f);
    WaitRecorder recorder;
    recorder.Attach(wait);
    // Two frames bring the wait to 0.5 of its one second.
    context.Tick(2);

    engine::Time::timeScale(0.0f);
    context.Tick(10);
    EXPECT_EQ(recorder.tangs.size(), 12u);
    EXPECT_EQ(recorder.tangs.back(), 0.5f);
    // Index 2 is the first frame at scale zero, so the halt takes hold in the very next frame.
    EXPECT_EQ(recorder.tangs[2], 0.5f);
    EXPECT_TRUE(recorder.timeOutFrames.empty());
    EXPECT_TRUE(wait.Object().IsLive());

    engine::Time::timeScale(1.0f);
    // Frames 13 and 14 add the missing 0.5 s, which makes 14 calls in all, and the time-out comes
    // in frame 15.
    context.Tick(3);
    EXPECT_EQ(recorder.tangs.size(), 14u);
    EXPECT_EQ(recorder.timeOutFrames, std::vector<int32_t>{15});
}

// A component that starts a wait from inside its first frame.
class Starter : public engine::Behaviour {
public:
    // Empty until the first Update, which lets the wait be built inside a frame and also marks
    // that it has been started.
    std::optional<Wait> wait;
    int32_t startedIn = 0;
    std::vector<int32_t> timeOutFrames;

    void Reflect(engine::Reflector& /*r*/) {}
    void Update() override {
        if (wait) return;
        startedIn = engine::Time::frameCount();
        // A zero duration times out in the first frame the timer runs, so the recorded frame shows
        // when that was.
        wait.emplace(0.0f);
        wait->OnTimeOutAction() += [this] { timeOutFrames.push_back(engine::Time::frameCount()); };
    }
};

// The wait is made in frame 1 and its callback added after the constructor returns. The timer
// first runs in frame 2, so the callback is not missed.
TEST(WaitTest, AWaitMadeDuringAFrameFirstRunsInTheNextWithItsCallbacksInPlace) {
    RegisterTimingTestTypes();
    TestContext context;
    auto* starter = engine::GameObject::Create("Starter")->AddComponent<Starter>();
    context.Tick(4);
    ASSERT_EQ(starter->startedIn, 1);
    EXPECT_EQ(starter->timeOutFrames, std::vector<int32_t>{2});
}

TEST(WaitTest, WhatIsParkedOnTheObjectGoesWithItAndNothingElse) {
    RegisterTimingTestTypes();
    TestContext context(0.25f);
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    Wait wait(0.5f);
    int disables = 0;
    int destroys = 0;
    auto* passenger = wait.Object()->AddComponent<Passenger>();
    passenger->disables = &disables;
    passenger->destroys = &destroys;
    // Refs can still be asked whether their target lives after it is destroyed, when the plain
    // pointers must no longer be used.
    engine::Ref<Passenger> passengerRef(passenger);
    engine::Ref<engine::GameObject> child(engine::GameObject::Create("Spark"));
    child->transform()->SetParent(wait.Object()->transform());
    // Renaming, reparenting and moving the object must not disturb the timer, which still times
    // out in frame 3.
    wait.Object()->name("Fade");
    wait.Object()->transform()->SetParent(holder->transform());
    wait.Object()->transform()->position(engine::Vector3(1, 2, 3));
    bool passengerLiveAtTimeOut = false;
    wait.OnTimeOutAction() +=
        [&passengerLiveAtTimeOut, passengerRef] { passengerLiveAtTimeOut = passengerRef.IsLive(); };

    context.Tick(2);
    EXPECT_TRUE(passengerRef.IsLive());
    EXPECT_EQ(disables, 0);
    context.Tick();

    EXPECT_TRUE(passengerLiveAtTimeOut);
    EXPECT_FALSE(passengerRef.IsLive());
    EXPECT_FALSE(child.IsLive());
    EXPECT_FALSE(wait.Object().IsLive());
    EXPECT_EQ(disables, 1) << "stopped as it goes";
    EXPECT_EQ(destroys, 1);
    EXPECT_EQ(holder->transform()->childCount(), 0u);
    EXPECT_TRUE(holder->IsAlive()) << "a parent is not the timer's to destroy";
}

// The ways a timer's object can go while the caller still holds the handle.
enum class Ending { TimedOut, DestroyedByCaller, SceneReplaced, WorldEnded };

// One way of ending, with the values a handle must report afterwards. The callbacks add 1 and 10,
// so timeOuts is 11 when each ran once and 0 when neither did.
struct EndingCase {
    const char* name;
    Ending ending;
    float currentTime;
    float tang;
    int timeOuts;
    friend void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }
};

class WaitHandleTest : public ::testing::TestWithParam<EndingCase> {};

TEST_P(WaitHandleTest, KeepsAnsweringWithTheFinalValuesAfterTheObjectIsGone) {
    RegisterTimingTestTypes();
    const EndingCase& c = GetParam();
    // Held by pointer so that the WorldEnded case can destroy the world while handles to its timer
    // remain.
    auto context = std::make_unique<TestContext>(0.25f);
    context->UseAssets(kTimingContent);
    engine::ContentErrors errors;
    ASSERT_TRUE(
        engine::World::FindSystem<engine::SceneSystem>()->LoadNow("Empty", engine::LoadSceneMode::Single, errors));

    std::optional<Wait> wait(std::in_place, 1.0f);
    int timeOuts = 0;
    wait->OnTimeOutAction() += [&timeOuts] { ++timeOuts; };
    wait->OnTimeOutAction() += [&timeOuts] { timeOuts += 10; };
    // Copied while the timer is alive; the copy named after is taken once it has gone. Both must
    // report the same values.
    Wait before = *wait;
    // Every case starts its ending from 0.5 s.
    context->Tick(2);

    switch (c.ending) {
        case Ending::TimedOut:
            // Frames 3 and 4 complete the second, and frame 5 is the time-out.
            context->Tick(3);
            break;
        case Ending::DestroyedByCaller:
            // The object still runs through the coming frame, so the final time is 0.75 s, not 0.5
            // s. Replacing the scene gives the same result.
            engine::Object::Destroy(wait->Object());
            context->Tick();
            break;
        case Ending::SceneReplaced:
            engine::SceneManager::LoadScene("Other");
            context->Tick();
            EXPECT_NE(engine::GameObject::Find("Other Ground"), nullptr);
            break;
        case Ending::WorldEnded:
            context.reset();
            break;
    }
    EXPECT_FALSE(wait->Object().IsLive());
    // The context is null once the world has ended. Otherwise two more seconds pass, in which a
    // surviving timer would time out and change the count.
    if (context) context->Tick(8);  // well past the duration

    Wait after = *wait;
    wait.reset();  // the copies stand on their own
    for (const Wait* handle : {&before, &after}) {
        EXPECT_EQ(handle->CurrentTime(), c.currentTime);
        EXPECT_EQ(handle->MaxTime(), 1.0f);
        EXPECT_EQ(handle->Tang(), c.tang);
    }
    EXPECT_EQ(timeOuts, c.timeOuts);

    // With the timer gone the callbacks read as empty; adding, removing or replacing them is
    // harmless and runs nothing.
    Wait late = after;
    EXPECT_TRUE(late.OnTimeOutAction().IsEmpty());
    // Adds 100 if it ever runs, which the final count would show.
    late.OnTimeOutAction() += [&timeOuts] { timeOuts += 100; };
    late.OnWaitAction() -= engine::Delegate<>([] {});
    late.OnWaitAction(engine::Action<>());
    if (context) context->Tick(2);
    EXPECT_TRUE(late.OnTimeOutAction().IsEmpty());
    EXPECT_TRUE(before.OnWaitAction().IsEmpty());
    EXPECT_EQ(timeOuts, c.timeOuts);
}

// Only TimedOut reaches the full second and runs the callbacks. WorldEnded stops at 0.5 s because
// no further frame runs.
INSTANTIATE_TEST_SUITE_P(Endings, WaitHandleTest,
                         ::testing::Values(EndingCase{"TimedOut", Ending::TimedOut, 1.0f, 1.0f, 11},
                                           EndingCase{"DestroyedByCaller", Ending::DestroyedByCaller, 0.75f, 0.75f, 0},
                                           EndingCase{"SceneReplaced", Ending::SceneReplaced, 0.75f, 0.75f, 0},
                                           EndingCase{"WorldEnded", Ending::WorldEnded, 0.5f, 0.5f, 0}),
                         [](const ::testing::TestParamInfo<EndingCase>& info) { return info.param.name; });

}  // namespace
}  // namespace QuorvelGameKit::testing
