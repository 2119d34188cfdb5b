/*
 * Checks which of several methods registered under one name runs when a call by that name brings
 * one argument. The choice is exercised directly, through TypeRegistry::SendMessage on a live
 * component, and through events in scene text that LoadContentText loads and a later Invoke
 * raises. A last table covers calls that no overload can take, which make the load fail with one
 * message at the call. Outcomes are read from the board's `heard` list, to which the methods add a
 * line as they run, so the table-driven tests clear it between cases.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TestContext.h"
#include "TestTypes.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Catalogue.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"

namespace engine::testing {
namespace {

const std::filesystem::path kContent = std::filesystem::path(QUORVEL_SOURCE_DIR) / "tests/data/content";

// Names "Set" again with the float parameter (replacing its base's) and adds a third "Take".
class LoudSwitchboard : public Switchboard {
public:
    // The base runs first so that its entries exist by the time these lines add to them: "Set"
    // with a float then takes over the base's entry, while "Take" with a Transform matches no
    // earlier parameter and becomes a new one. In the other order the base's "Set" would come last
    // and replace Shout.
    void Reflect(Reflector& r) {
        Switchboard::Reflect(r);
        r.Method("Set", &LoudSwitchboard::Shout);
        r.Method("Take", &LoudSwitchboard::TakeTransform);
    }
    // Leaves a word the base's float overload does not, since that one writes "number 2.5" for
    // 2.5, so `heard` tells which of the two ran.
    void Shout(float) { heard.push_back("shout"); }
    void TakeTransform(Transform*) { heard.push_back("transform"); }
};

// Keeps the order of type.methods, so comparing the result checks where an overload was placed as
// well as that it exists.
std::vector<std::string> Signatures(const TypeInfo& type) {
    std::vector<std::string> signatures;
    for (const MethodInfo& method : type.methods) signatures.push_back(method.name + "(" + ParameterText(method) + ")");
    return signatures;
}

class MethodOverloadTest : public ::testing::Test {
protected:
    // UseAssets comes before Resources::Load, which has to find the asset, and the Switchboard
    // type is registered before it is added to an object. The door gets a Probe and the wall does
    // not: that is why Aim hears "probe Door" for one and "probe none" for the other.
    void SetUp() override {
        RegisterTestTypes();
        TypeRegistry::Global().RegisterComponent<Switchboard>("Switchboard");
        context.UseAssets(kContent);
        speed = Resources::Load<TestValue>("Variables/Speed");
        door = GameObject::Create("Door");
        door->AddComponent<Probe>();
        wall = GameObject::Create("Wall");
        board = GameObject::Create("Board")->AddComponent<Switchboard>();
    }

    TestContext context;
    TestValue* speed = nullptr;
    GameObject* door = nullptr;
    GameObject* wall = nullptr;
    Switchboard* board = nullptr;
};

TEST_F(MethodOverloadTest, TheSameNameWithTheSameParameterReplacesAndWithAnotherAddsAnOverload) {
    const TypeInfo& type = TypeRegistry::Global().RegisterComponent<LoudSwitchboard>("LoudSwitchboard");
    // Set(float) stays in the base's place although it was registered again later, and
    // Take(Transform), registered last, stands with the other Take overloads instead of at the
    // end. Order matters because a tie goes to the first registered.
    EXPECT_EQ(Signatures(type),
              (std::vector<std::string>{"Take(asset TestValue)", "Take(GameObject)", "Take(Transform)", "Set(float)",
                                        "Set(string)", "Aim(Probe)", "Count(int)", "Mark(asset TestMark)", "Reset()"}));
    auto* loud = GameObject::Create("Loud")->AddComponent<LoudSwitchboard>();
    TypeRegistry::SendMessage(*loud->gameObject(), "Set", 2.5f);
    // A plain Switchboard answers this same argument with "object Door"; here the exact Transform
    // overload beats the one taking the object it belongs to.
    TypeRegistry::SendMessage(*loud->gameObject(), "Take", Variant(door->transform()));
    EXPECT_EQ(loud->heard, (std::vector<std::string>{"shout", "transform"}));
}

TEST_F(MethodOverloadTest, ACallByNameReachesTheOverloadThatTakesItsArgumentBest) {
    const struct {
        const char* method;
        Variant argument;
        // The line names both the overload (object, value, number, text) and what reached it, so
        // "number 0" shows the float overload called without a usable value.
        const char* heard;
    } cases[] = {
        {"Take", Variant(door), "object Door"},
        {"Take", Variant(speed), "value Speed"},
        {"Take", Variant(door->GetComponent<Probe>()), "object Door"},  // a component stands for its object
        {"Take", Variant(door->transform()), "object Door"},
        {"Take", Variant(static_cast<Object*>(nullptr)), "value none"},  // a tie: the first registered
        {"Take", Variant(), "value none"},
        {"Set", Variant(2.5f), "number 2.5"},
        {"Set", Variant(3), "number 3"},  // an int widens to the float
        {"Set", Variant("hi"), "text hi"},
        {"Set", Variant(true), "number 0"},  // no overload takes a bool: the first, with nothing
        {"Take", Variant("door"), "value none"},
        {"Aim", Variant(door), "probe Door"},
        {"Aim", Variant(wall), "probe none"},
        {"Reset", Variant(4), "reset"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.heard);
        board->heard.clear();
        // True is expected even where no overload takes the argument: Set with a bool still runs
        // the first one, which hears 0. In a scene file the same mismatch refuses the load.
        EXPECT_TRUE(TypeRegistry::SendMessage(*board->gameObject(), c.method, c.argument));
        EXPECT_EQ(board->heard, std::vector<std::string>{c.heard});
    }
}

// A scene of a switchboard (id 1), a door with a probe (id 2) and a bare wall (id 3); `$CALLS`
// goes into the switchboard's fields, `$B` is a handle to the switchboard.
std::string SceneWith(const std::string& fields) {
    std::string text =
        R"({"format": 1, "objects": [{"id": 1, "name": "Board", "components": [{"type": "Switchboard", "fields": {)" +
        fields + R"(}}]}, {"id": 2, "name": "Door", "components": [{"type": "Probe"}]}, {"id": 3, "name": "Wall"}]})";
    // The search restarts from the front each time, which ends because the inserted handle holds
    // no "$B" of its own. It runs after `fields` is spliced in, since the marks are inside it.
    for (std::size_t at = text.find("$B"); at != std::string::npos; at = text.find("$B"))
        text.replace(at, 2, R"({"object": 1, "component": "Switchboard"})");
    return text;
}

TEST_F(MethodOverloadTest, EventsFromASceneFileReachTheOverloadTheirArgumentPicks) {
    // A call with "dynamic" gets the value the event is raised with, and one without it gets its
    // constant. onText shows the difference: its constant is 1, but the raised string decides, so
    // the text overload runs. onPlain carries no value, so its dynamic call falls back to the
    // constant "kept".
    const std::string scene = SceneWith(R"(
        "onPlain": {"calls": [
            {"target": $B, "method": "Take", "argument": {"object": 2}},
            {"target": $B, "method": "Take", "argument": {"asset": "Variables/Speed"}},
            {"target": $B, "method": "Take", "argument": {"object": 2, "component": "Probe"}},
            {"target": $B, "method": "Set", "argument": 2.5},
            {"target": $B, "method": "Set", "argument": 3},
            {"target": $B, "method": "Set", "argument": "hi"},
            {"target": $B, "method": "Set", "argument": "kept", "dynamic": true}]},
        "onObject": {"calls": [
            {"target": $B, "method": "Take", "dynamic": true},
            {"target": $B, "method": "Aim", "dynamic": true}]},
        "onValue": {"calls": [{"target": $B, "method": "Take", "dynamic": true}]},
        "onNumber": {"calls": [
            {"target": $B, "method": "Set", "dynamic": true},
            {"target": $B, "method": "Reset", "dynamic": true}]},
        "onText": {"calls": [{"target": $B, "method": "Set", "argument": 1, "dynamic": true}]})");
    ContentErrors errors;
    LoadedContent loaded;
    ASSERT_TRUE(LoadContentText(scene, "overloads", *context.world().CreateScene("Overloads"), context.assets(), true,
                                loaded, errors))
        << JoinErrors(errors);
    // Objects are found by the ids written in the scene text: 1 is the board, 2 the door. The
    // fixture's own board is a different component and hears nothing of these events.
    auto* loadedBoard = loaded.objectsById.at(1)->GetComponent<Switchboard>();
    GameObject* loadedDoor = loaded.objectsById.at(2);

    const struct {
        const char* raise;
        std::function<void(Switchboard&)> invoke;
        // One entry per call, in file order: the seven calls of onPlain give seven entries, and
        // onNumber gives "number 1.5" and then "reset".
        std::vector<std::string> heard;
    } cases[] = {
        {"constants",
         [](Switchboard& s) { s.onPlain.Invoke(); },
         {"object Door", "value Speed", "object Door", "number 2.5", "number 3", "text hi", "text kept"}},
        {"a scene object", [&](Switchboard& s) { s.onObject.Invoke(loadedDoor); }, {"object Door", "probe Door"}},
        // The declared type decides for an empty value, though the asset overload comes first.
        {"no scene object", [](Switchboard& s) { s.onObject.Invoke(nullptr); }, {"object none", "probe none"}},
        {"an asset", [&](Switchboard& s) { s.onValue.Invoke(Ref<TestValue>(speed)); }, {"value Speed"}},
        {"no asset", [](Switchboard& s) { s.onValue.Invoke(Ref<TestValue>()); }, {"value none"}},
        {"a float", [](Switchboard& s) { s.onNumber.Invoke(1.5f); }, {"number 1.5", "reset"}},
        {"a string", [](Switchboard& s) { s.onText.Invoke("raised"); }, {"text raised"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raise);
        loadedBoard->heard.clear();
        c.invoke(*loadedBoard);
        EXPECT_EQ(loadedBoard->heard, c.heard);
    }
}

TEST_F(MethodOverloadTest, ASceneFileIsRefusedWhereNoOverloadTakesWhatTheCallPasses) {
    const struct {
        const char* event;
        const char* call;     // after the target
        const char* message;  // after the call's path; empty: the file loads
    } cases[] = {
        {"onPlain", R"("method": "Take", "argument": "door")",
         "the argument is a string, but Switchboard.Take takes asset TestValue or GameObject"},
        {"onPlain", R"("method": "Set", "argument": {"object": 2})",
         "the argument is GameObject 'Door', but Switchboard.Set takes float or string"},
        {"onPlain", R"("method": "Set")", "the argument is missing, but Switchboard.Set takes float or string"},
        {"onPlain", R"("method": "Set", "argument": true)",
         "the argument is a bool, but Switchboard.Set takes float or string"},
        {"onPlain", R"("method": "Count", "argument": 2.5)",
         "the argument is a float, but Switchboard.Count takes int"},
        {"onPlain", R"("method": "Aim", "argument": {"object": 3})",
         "the argument is GameObject 'Wall', but Switchboard.Aim takes Probe"},
        {"onPlain", R"("method": "Aim", "argument": {"asset": "Variables/Speed"})",
         "the argument is asset TestValue 'Speed', but Switchboard.Aim takes Probe"},
        {"onPlain", R"("method": "Take", "argument": {"object": 1, "component": "Switchboard"})", ""},
        {"onPlain", R"("method": "Aim", "argument": {"object": 2})", ""},
        {"onPlain", R"("method": "Aim", "argument": null)", ""},
        {"onPlain", R"("method": "Reset", "argument": "ignored")", ""},
        {"onPlain", R"("method": "Count", "argument": 3, "dynamic": true)", ""},  // Event<> passes its constant
        {"onObject", R"("method": "Set", "dynamic": true)",
         "the event passes a GameObject, but Switchboard.Set takes float or string"},
        {"onObject", R"("method": "Count", "argument": 1, "dynamic": true)",
         "the event passes a GameObject, but Switchboard.Count takes int"},
        {"onNumber", R"("method": "Count", "dynamic": true)",
         "the event passes a float, but Switchboard.Count takes int"},
        {"onText", R"("method": "Take", "dynamic": true)",
         "the event passes a string, but Switchboard.Take takes asset TestValue or GameObject"},
        {"onValue", R"("method": "Aim", "dynamic": true)",
         "the event passes asset TestValue, but Switchboard.Aim takes Probe"},
        {"onValue", R"("method": "Mark", "dynamic": true)",
         "the event passes asset TestValue, but Switchboard.Mark takes asset TestMark"},
        {"onObject", R"("method": "Aim", "dynamic": true)", ""},  // a scene object may hold the probe
        {"onObject", R"("method": "Count", "argument": 1)", ""},  // not dynamic: the constant is passed
        {"onNumber", R"("method": "Reset", "dynamic": true)", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.event) + ": " + c.call);
        // The scene text has no line breaks, so a fault's line is 1 and its column is an offset
        // into this string.
        const std::string scene =
            SceneWith(std::string("\"") + c.event + R"(": {"calls": [{"target": $B, )" + c.call + "}]}");
        ContentErrors errors;
        LoadedContent loaded;
        const bool ok = LoadContentText(scene, "calls", *context.world().CreateScene("Calls"), context.assets(), false,
                                        loaded, errors);
        // An empty message marks a call that must load, such as Aim with object 2, which holds a
        // Probe, or Reset, which ignores its argument.
        if (*c.message == '\0') {
            EXPECT_TRUE(ok) << JoinErrors(errors);
            continue;
        }
        EXPECT_FALSE(ok);
        ASSERT_EQ(errors.size(), 1u) << JoinErrors(errors);
        EXPECT_EQ(errors[0].message,
                  std::string("objects[0].components[0].fields.") + c.event + ".calls[0]: " + c.message);
        EXPECT_EQ(errors[0].line, 1u);
        // find counts from 0 and columns from 1, hence the + 1. The scene holds a single call, so
        // the first match is that call's opening brace.
        EXPECT_EQ(errors[0].column, scene.find(R"({"target")") + 1) << "the position of the call";
    }
}

}  // namespace
}  // namespace engine::testing
