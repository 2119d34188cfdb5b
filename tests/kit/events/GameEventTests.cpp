/*
 * Exercises the sign-on of listeners to a GameEvent and the order in which a raise reaches them.
 * Each test builds its listeners through the fixture or from scene text, raises the event, and
 * compares the shared list `lines` with the expected responses. The listeners sign on when their
 * object is activated and off when it is deactivated, so switching objects on and off is how the
 * tests change the event's list, also in the middle of a raise. The last two tests cover the asset
 * file of an event and a listener that has none.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "EventsTest.h"
#include "engine/core/DataAsset.h"
#include "engine/core/GameObject.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/AssetWriter.h"
#include "kit/events/GameEvent.h"
#include "kit/events/GameEventListener.h"

namespace QuorvelGameKit::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class GameEventTest : public EventsTest {
protected:
    // An active object named `name` whose listener signs on to `event` and, when raised, writes
    // its name and then runs `respond`.
    GameEventListener* Listen(std::string_view name, std::function<void()> respond = {}) {
        engine::GameObject* object = engine::GameObject::Create(name);
        // The object is inactive while the component is added, so `Event` and `Response` are set
        // before the activation that signs the listener on.
        object->SetActive(false);
        auto* listener = object->AddComponent<GameEventListener>();
        listener->Event = event;
        // The name is copied into a string because the lambda outlives this call, while the view
        // may point at a temporary of the caller.
        listener->Response.AddListener([this, line = std::string(name), respond = std::move(respond)] {
            lines.push_back(line);
            if (respond) respond();
        });
        object->SetActive(true);
        return listener;
    }

    // Initialized after the base class, so the types are registered and the context exists by
    // then. Listen reads this pointer at each call, so a test can swap the event between calls.
    GameEvent* event = engine::DataAsset::CreateInstance<GameEvent>();
};

TEST_F(GameEventTest, ActiveListenersRespondOnceEachTheLatestFirst) {
    event->Raise();
    EXPECT_THAT(lines, IsEmpty()) << "no listeners: nothing happens";

    GameEventListener* first = Listen("First");
    GameEventListener* second = Listen("Second");
    // `first` signed on when Listen activated it, so this second registration and the null one
    // must both leave the list at two entries.
    event->RegisterListener(first);
    event->RegisterListener(nullptr);
    EXPECT_EQ(event->_EventListeners.size(), 2u) << "a listener is held once";

    event->Raise();
    EXPECT_THAT(lines, ElementsAre("Second", "First"));

    // `lines` is not cleared between raises: the third raise below adds just one more "First" to
    // the two lines already there.
    second->gameObject()->SetActive(false);
    event->Raise();
    EXPECT_THAT(lines, ElementsAre("Second", "First", "First"));

    first->gameObject()->SetActive(false);
    EXPECT_THAT(event->_EventListeners, IsEmpty());
    event->Raise();
    EXPECT_EQ(lines.size(), 3u) << "all listeners inactive: nothing happens";

    second->gameObject()->SetActive(true);
    event->Raise();
    EXPECT_EQ(lines.back(), "Second") << "reactivation signs on again";
}

// Whatever a response switches off, every listener that is still signed on when its turn comes
// responds exactly once, and the walk never reads past the list.
TEST_F(GameEventTest, ResponsesThatSwitchListenersOffSkipNobodyAndRepeatNobody) {
    struct Case {
        const char* what;
        // Which of A, B, C (registered in that order) the responder switches off.
        char responder;
        // Holds the letters of the listeners to switch off, each turned into an array index by
        // subtracting 'A'.
        std::string switchedOff;
        Lines expected;
    };
    const Case cases[] = {
        {"each listener switches itself off", '*', "", {"C", "B", "A"}},
        {"the first to respond switches off one still to come", 'C', "A", {"C", "B"}},
        {"the first to respond switches off everyone else", 'C', "AB", {"C"}},
        {"a late responder switches off one that has responded", 'A', "C", {"C", "B", "A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lines.clear();
        // A new event for each case, because listeners of the case before may still be active and
        // signed on to the old one.
        event = engine::DataAsset::CreateInstance<GameEvent>();
        GameEventListener* listeners[3] = {};
        for (int i = 0; i < 3; ++i) {
            const char name = static_cast<char>('A' + i);
            // `c` and `listeners` are captured by reference, which holds because the event is
            // raised within the same pass of the loop. The letter is copied, as it changes with
            // every `i`.
            listeners[i] = Listen(std::string(1, name), [&, name] {
                if (c.responder == '*') listeners[name - 'A']->gameObject()->SetActive(false);
                if (c.responder != name) return;
                for (const char off : c.switchedOff) listeners[off - 'A']->gameObject()->SetActive(false);
            });
        }
        // In the second case C responds first and takes A off the list, B follows, and the walk
        // ends with C, B. In the last case A comes last, so switching off C changes nothing that
        // was written.
        event->Raise();
        EXPECT_EQ(lines, c.expected);
    }
}

// A response may raise the event again; a listener the inner raise switches off is not met
// again by the outer one.
TEST_F(GameEventTest, ARaiseInsideAResponseKeepsTheOuterWalkInStep) {
    bool raisedAgain = false;
    // Declared before Listen is called, so the response can capture the variable and read the
    // pointer once it is assigned.
    GameEventListener* first = nullptr;
    first = Listen("First", [&] { first->gameObject()->SetActive(false); });
    Listen("Second", [&] {
        // The flag is set before the inner raise starts; otherwise Second would raise the event
        // again without end.
        if (!std::exchange(raisedAgain, true)) event->Raise();
    });
    event->Raise();
    // The outer raise writes "Second", the inner one writes "Second" and "First" and takes First
    // off the list, so the outer walk finds nobody left.
    EXPECT_THAT(lines, ElementsAre("Second", "Second", "First"));
}

TEST_F(GameEventTest, AnAssetFileHoldsOnlyItsTypeAndIdAndNeverTheListeners) {
    engine::testing::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "Events");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the folder is used.
    std::ofstream(folder.path() / "Events" / "DoorOpened.asset.json")
        << R"({ "format": 1, "type": "GameEvent", "id": 4101 })";
    std::ofstream(folder.path() / "Events" / "Listed.asset.json")
        << R"({ "format": 1, "type": "GameEvent", "id": 4102, "fields": { "_EventListeners": [] } })";
    // Must come before the scene is loaded, since the door's `Event` names an asset in this
    // folder.
    context.UseAssets(folder.path());

    ASSERT_TRUE(LoadScene(R"({ "format": 1, "objects": [
        { "id": 1, "name": "Recorder", "components": [ { "type": "EventRecorder" } ] },
        { "id": 2, "name": "Door", "components": [ { "type": "GameEventListener", "fields": {
            "Event": { "asset": "Events/DoorOpened" }, "Response": )" +
                          NoteCall("opened") + R"( } } ] } ] })"));
    auto* listener = engine::GameObject::Find("Door")->GetComponent<GameEventListener>();
    ASSERT_TRUE(listener->Event.IsLive());
    EXPECT_EQ(listener->Event->GetInstanceID(), 4101);
    listener->Event->Raise();
    EXPECT_THAT(lines, ElementsAre("opened"));

    // The door's listener is still signed on here, so the list is left out of the text although it
    // has an entry.
    std::string text, error;
    ASSERT_TRUE(engine::AssetFileText(*listener->Event, 4101, text, error)) << error;
    EXPECT_EQ(text.find("_EventListeners"), std::string::npos) << text;
    EXPECT_EQ(text.find("fields"), std::string::npos) << text;

    engine::ContentErrors errors;
    EXPECT_EQ(context.assets()->LoadAsset("Events/Listed", errors), nullptr);
    EXPECT_THAT(engine::JoinErrors(errors), ::testing::HasSubstr("_EventListeners")) << "no file may set the list";
}

TEST_F(GameEventTest, AListenerWithoutAnEventWarnsAndDoesNothing) {
    engine::GameObject* object = engine::GameObject::Create("Deaf");
    auto* listener = object->AddComponent<GameEventListener>();
    std::vector<std::string> warnings;
    listener->CollectWarnings(warnings);
    EXPECT_THAT(warnings, ElementsAre("Event is not set: the listener never responds"));
    // Switching off and on with no event, then running a frame, takes the listener through its
    // sign-off and sign-on with `Event` unset.
    object->SetActive(false);
    object->SetActive(true);
    context.Tick();

    listener->Event = event;
    warnings.clear();
    listener->CollectWarnings(warnings);
    EXPECT_THAT(warnings, IsEmpty());
}

}  // namespace
}  // namespace QuorvelGameKit::testing
