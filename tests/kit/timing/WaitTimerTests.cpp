/*
 * Checks a WaitTimer that comes from a scene file instead of a Wait handle, with its event wired
 * to a counter on another object. The types are registered before the scene loads, because the
 * loader has to create the components by name. The test then steps frames up to, into and past the
 * time-out.
 */
#include <gtest/gtest.h>

#include "TestContext.h"
#include "TimingTestTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "kit/timing/WaitTimer.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::testing::TestContext;

TEST(WaitTimerTest, APlacedTimerRaisesItsEventOnceWhenDueAndDestroysItsObject) {
    RegisterTimingTestTypes();
    TestContext context(0.25f);
    context.UseAssets(kTimingContent);
    engine::ContentErrors errors;
    ASSERT_TRUE(
        engine::World::FindSystem<engine::SceneSystem>()->LoadNow("PlacedTimer", engine::LoadSceneMode::Single, errors))
        << engine::JoinErrors(errors);
    // A Ref, because the object is asked about again after the timer has destroyed it.
    engine::Ref<engine::GameObject> timerObject(engine::GameObject::Find("Door Timer"));
    ASSERT_TRUE(timerObject.IsLive());
    auto* timer = timerObject->GetComponent<WaitTimer>();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->_maxTime, 3.0f);
    EXPECT_EQ(timer->OnTimeOutEvent.GetPersistentEventCount(), 1u);
    auto* counter = engine::GameObject::Find("Door")->GetComponent<CallCounter>();
    ASSERT_NE(counter, nullptr);

    context.Tick(12);  // three seconds: the last of them still a running frame
    EXPECT_EQ(counter->calls, 0);
    EXPECT_EQ(timer->_currentTime, 3.0f);
    ASSERT_TRUE(timerObject.IsLive());

    // Frame 13 raises the event and destroys the object, so the timer pointer must not be used
    // from here on.
    context.Tick();
    EXPECT_EQ(counter->calls, 1);
    EXPECT_FALSE(timerObject.IsLive());

    // Two more seconds show that the event does not repeat and that the wired target outlives the
    // timer.
    context.Tick(8);
    EXPECT_EQ(counter->calls, 1);
    EXPECT_EQ(engine::GameObject::Find("Door")->GetComponent<CallCounter>(), counter);
}

}  // namespace
}  // namespace QuorvelGameKit::testing
