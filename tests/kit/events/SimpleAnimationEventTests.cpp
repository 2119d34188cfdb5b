/*
 * Plays markers with different strings on an object that carries SimpleAnimationEvent, and checks
 * which of them raises its event. A second test covers the warning for an empty name.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventsTest.h"
#include "engine/core/GameObject.h"
#include "kit/events/SimpleAnimationEvent.h"

namespace QuorvelGameKit::testing {
namespace {

using ::testing::ElementsAre;

class SimpleAnimationEventTest : public EventsTest {};

TEST_F(SimpleAnimationEventTest, OnlyAMarkerWithExactlyItsNameRaisesTheEvent) {
    // Both components sit on object 1: the wired call finds the recorder there, and the markers
    // call the components of the object that is animated.
    ASSERT_TRUE(LoadScene(R"({ "format": 1, "objects": [
        { "id": 1, "name": "Knight", "components": [ { "type": "EventRecorder" }, { "type": "SimpleAnimationEvent",
            "fields": { "_Name": "Hit", "_Event": )" +
                          NoteCall("hit") + R"( } } ] } ] })"));
    engine::GameObject* knight = engine::GameObject::Find("Knight");
    PlayMarkers(*knight, {{0.2f, "hit"}, {0.4f, "HIT"}, {0.5f, "Hit"}, {0.7f, ""}});

    context.Tick(60);
    // This "hit" is the argument of the wired call, written for the marker "Hit" at 0.5 s, not the
    // string of the first marker.
    EXPECT_THAT(lines, ElementsAre("hit"));
    EXPECT_EQ(context.log().Texts(engine::LogLevel::Warning).size(), 0u) << "every marker reached the method";
}

TEST_F(SimpleAnimationEventTest, WarnsWhenItHasNoName) {
    auto* events = engine::GameObject::Create("Knight")->AddComponent<SimpleAnimationEvent>();
    std::vector<std::string> warnings;
    events->CollectWarnings(warnings);
    EXPECT_THAT(warnings, ElementsAre("_Name is empty: only a marker without a string raises _Event"));
}

}  // namespace
}  // namespace QuorvelGameKit::testing
