/*
 * Checks when ObjectEvents raises its four callbacks. The scene wires each callback to the
 * recorder with a word of its own, so the order of `lines` is the order of the moments.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "EventsTest.h"
#include "engine/core/GameObject.h"

namespace QuorvelGameKit::testing {
namespace {

using ::testing::ElementsAre;

class ObjectEventsTest : public EventsTest {};

TEST_F(ObjectEventsTest, AnObjectLoadedActiveAwakesEnablesThenStartsAndFollowsLaterActivations) {
    // The recorder must be object 1, because NoteCall names that id as its target.
    ASSERT_TRUE(LoadScene(R"({ "format": 1, "objects": [
        { "id": 1, "name": "Recorder", "components": [ { "type": "EventRecorder" } ] },
        { "id": 2, "name": "Door", "components": [ { "type": "ObjectEvents", "fields": {
            "AwakeCallback": )" +
                          NoteCall("awake") + R"(,
            "OnEnableCallback": )" +
                          NoteCall("enable") + R"(,
            "OnStartCallback": )" +
                          NoteCall("start") + R"(,
            "OnDisableCallback": )" +
                          NoteCall("disable") + R"( } } ] } ] })"));
    EXPECT_THAT(lines, ElementsAre("awake", "enable")) << "the start waits for the first frame";

    context.Tick();
    EXPECT_THAT(lines, ElementsAre("awake", "enable", "start"));

    engine::GameObject* door = engine::GameObject::Find("Door");
    door->SetActive(false);
    door->SetActive(true);
    // Two more frames after the reactivation show that the start is not raised a second time,
    // while the enable callback is.
    context.Tick(2);
    EXPECT_THAT(lines, ElementsAre("awake", "enable", "start", "disable", "enable"));
}

}  // namespace
}  // namespace QuorvelGameKit::testing
