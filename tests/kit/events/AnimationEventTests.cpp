/*
 * Checks that a string marker in an animation clip raises the entries of the same name on the
 * object that plays the clip. A scene file supplies the entries, PlayMarkers supplies the clip,
 * and the wired calls write notes into lines, whose order is the result. The other tests cover the
 * catalogue text and the warnings about unnamed entries.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventsTest.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Catalogue.h"
#include "kit/events/AnimationEvent.h"

namespace QuorvelGameKit::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class AnimationEventTest : public EventsTest {};

// Entries come from the scene file; the markers from a clip the object's animator plays.
TEST_F(AnimationEventTest, AMarkerRaisesEveryEntryOfItsExactNameInListOrder) {
    ASSERT_TRUE(LoadScene(R"({ "format": 1, "objects": [
        { "id": 1, "name": "Knight", "components": [ { "type": "EventRecorder" }, { "type": "AnimationEvent", "fields": {
            "_Events": [
                { "_Name": "Hit", "_Event": )" +
                          NoteCall("hit 1") + R"( },
                { "_Name": "Step", "_Event": )" +
                          NoteCall("step") + R"( },
                { "_Name": "Unwired" },
                { "_Name": "Hit", "_Event": )" +
                          NoteCall("hit 2") + R"( } ] } } ] } ] })"));
    engine::GameObject* knight = engine::GameObject::Find("Knight");
    // The first 30 ticks reach the marker at 0.2, which raises both Hit entries in list order. The
    // next 30 add just the step from 0.6, because \"hit\" differs in case and \"Hit \" ends in a
    // space.
    PlayMarkers(*knight, {{0.2f, "Hit"}, {0.4f, "hit"}, {0.5f, "Unwired"}, {0.6f, "Step"}, {0.8f, "Hit "}});

    context.Tick(30);
    EXPECT_THAT(lines, ElementsAre("hit 1", "hit 2"));
    context.Tick(30);
    EXPECT_THAT(lines, ElementsAre("hit 1", "hit 2", "step")) << "case and spaces count; an unwired entry is skipped";
}

TEST_F(AnimationEventTest, EntriesAreRecordsNamedAfterTheirComponent) {
    const std::string text = engine::CatalogueText(engine::TypeRegistry::Global());
    // The text is matched literally, so renaming a field, changing its default or adding a method
    // in between breaks this check.
    EXPECT_THAT(text, HasSubstr("AnimationEvent (component)\n  _Events: list of record AnimationEvent.Event = []\n"
                                "  methods:\n    _AnimationEvent(string)\n"));
    EXPECT_THAT(text,
                HasSubstr("AnimationEvent.Event (record)\n  _Name: string = \"\"\n  _Event: Event = {\"calls\":[]}\n"));
}

TEST_F(AnimationEventTest, WarnsOfEntriesWithoutAName) {
    auto* events = engine::GameObject::Create("Knight")->AddComponent<AnimationEvent>();
    std::vector<std::string> warnings;
    events->CollectWarnings(warnings);
    EXPECT_THAT(warnings, IsEmpty()) << "an empty list is no mistake";

    // Three entries start out unnamed and the middle one gets a name, so the warnings must carry
    // the indexes 0 and 2.
    events->_Events.resize(3);
    events->_Events[1]._Name = "Hit";
    events->CollectWarnings(warnings);
    EXPECT_THAT(warnings, ElementsAre("_Events[0]._Name is empty: only a marker without a string raises it",
                                      "_Events[2]._Name is empty: only a marker without a string raises it"));
}

}  // namespace
}  // namespace QuorvelGameKit::testing
