/*
 * Turns the JSON text of an input script into a list of timed input events, or into errors that
 * carry a line and column. Parse runs three stages: the JSON parser, ScriptReader, which checks
 * and converts each event, and CheckFingerOrder, which checks the touches across events. A stage
 * runs only if the ones before it added no error, but ScriptReader and CheckFingerOrder carry on
 * past a fault, so one run can report many. Failure is detected by the shared error list growing,
 * so the caller may pass a list that already holds errors.
 */
#include "engine/input/InputScript.h"

#include <fmt/core.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "engine/scene/AssetDatabase.h"
#include "engine/serialization/Json.h"

namespace engine {
namespace {

constexpr int64_t kFormat = 1;
// The member names that count as an event's action. Each needs a branch in ReadAction: a name
// listed here without one would raise no error and leave the event at its default, a KeyDown of
// KeyCode::None. The error texts in ReadEvent spell the names out again.
constexpr const char* kActions[] = {"press", "release", "mouse", "mouseDown", "mouseUp", "touch"};

// Walks the parsed document and records each fault in the caller's error list instead of stopping
// at the first. What its methods return is usable only if that list has not grown, which ReadEvent
// checks per event and Parse for the whole document.
class ScriptReader {
public:
    ScriptReader(const std::string& file, ContentErrors& errors) : file_(file), errors_(errors) {}

    void Error(const JsonValue& node, const std::string& message) {
        errors_.push_back({file_, node.line, node.column, message});
    }

    std::vector<InputScript::TimedEvent> ReadDocument(const JsonValue& document) {
        std::vector<InputScript::TimedEvent> events;
        if (document.type != JsonValue::Type::Object) {
            Error(document, fmt::format("expected an object at the top level, found {}", JsonTypeName(document.type)));
            return events;
        }
        // Find hands back a single member, so without this check a repeated name would go
        // unnoticed.
        CheckDuplicates(document, "");
        const JsonValue* format = document.Find("format");
        if (!format)
            Error(document, "missing member 'format'");
        else if (format->type != JsonValue::Type::Integer || format->integer != kFormat)
            Error(*format, fmt::format("format: expected version {}", kFormat));
        // Unknown members are refused, so a misspelt name is reported instead of being ignored.
        // "$schema" must be a string and has no other effect.
        for (const JsonMember& member : document.members) {
            if (member.first == "$schema") {
                if (member.second.type != JsonValue::Type::String) Error(member.second, "$schema: expected a string");
            } else if (member.first != "format" && member.first != "events") {
                Error(member.second,
                      fmt::format("{}: no such member (expected 'format', 'events' or '$schema')", member.first));
            }
        }
        const JsonValue* list = document.Find("events");
        if (!list) {
            Error(document, "missing member 'events'");
            return events;
        }
        if (list->type != JsonValue::Type::Array) {
            Error(*list, fmt::format("events: expected an array, found {}", JsonTypeName(list->type)));
            return events;
        }
        // Shared by all ReadEvent calls through a reference. Starting at 0 lets the first event
        // have any time that is not negative.
        double previousTime = 0.0;
        // The index goes into the path, so a message reads like "events[2].time: ...". A refused
        // event is left out of the result and the loop goes on to report faults in later ones.
        for (std::size_t i = 0; i < list->items.size(); ++i)
            if (auto event = ReadEvent(list->items[i], fmt::format("events[{}]", i), previousTime))
                events.push_back(*event);
        return events;
    }

private:
    // Compares each member with those before it and reports the later one. The break limits this
    // to one error per repeat: a name used three times gives two errors, at its second and third
    // place. An empty path stands for the top level and adds no leading dot.
    void CheckDuplicates(const JsonValue& object, const std::string& path) {
        for (std::size_t i = 0; i < object.members.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (object.members[j].first == object.members[i].first) {
                    Error(
                        object.members[i].second,
                        fmt::format("{}{}: duplicate member", path.empty() ? "" : path + ".", object.members[i].first));
                    break;
                }
    }

    // previousTime follows every readable time, also of events refused for other faults, so that
    // one misplaced time is reported once.
    std::optional<InputScript::TimedEvent> ReadEvent(const JsonValue& node, const std::string& path,
                                                     double& previousTime) {
        if (node.type != JsonValue::Type::Object) {
            Error(node, fmt::format("{}: expected an event object, found {}", path, JsonTypeName(node.type)));
            return std::nullopt;
        }
        // Any error added after this point makes the event count as refused, whichever helper
        // reported it.
        const std::size_t before = errors_.size();
        CheckDuplicates(node, path);
        InputScript::TimedEvent result;

        // Equal times pass, so several events may share one instant: 1.5 after 1.5 is accepted.
        const JsonValue* time = node.Find("time");
        if (!time) {
            Error(node, path + ": missing member 'time'");
        } else if (!time->IsNumber() || time->AsDouble() < 0.0) {
            Error(*time, path + ".time: expected a number of seconds >= 0");
        } else if (time->AsDouble() < previousTime) {
            Error(*time, fmt::format("{}.time: {} is earlier than the previous event's time {}; times never decrease",
                                     path, time->AsDouble(), previousTime));
        } else {
            result.time = time->AsDouble();
            previousTime = result.time;
        }

        // Ends up pointing at the first known action member. A second, different action is an
        // error, while a repeat of the same name is passed over here because CheckDuplicates has
        // already reported it.
        const JsonMember* action = nullptr;
        for (const JsonMember& member : node.members) {
            const std::string& key = member.first;
            if (key == "time" || key == "finger" || key == "position") continue;
            if (std::find(std::begin(kActions), std::end(kActions), key) == std::end(kActions)) {
                Error(member.second, fmt::format("{}.{}: no such member (expected one of 'press', 'release', 'mouse', "
                                                 "'mouseDown', 'mouseUp', 'touch')",
                                                 path, key));
            } else if (action && action->first != key) {
                Error(member.second,
                      fmt::format("{}.{}: an event has exactly one action, and this one already has '{}'", path, key,
                                  action->first));
            } else if (!action) {
                action = &member;
            }
        }
        // A misspelt action gives two errors: {"time": 1, "pres": "a"} reports 'pres' as no such
        // member and then the missing action. Without an action there is no value to read, so this
        // is the one fault after the time check that returns early.
        if (!action) {
            Error(node, path +
                            ": missing the action (one of 'press', 'release', 'mouse', 'mouseDown', 'mouseUp', "
                            "'touch')");
            return std::nullopt;
        }
        // Runs even if the time was bad, so faults in the action's value are reported in the same
        // pass.
        ReadAction(node, *action, path, result.event);
        if (errors_.size() > before) return std::nullopt;
        return result;
    }

    // Sets the event only when the action's value is valid. Otherwise it records an error and
    // leaves the event at its default, which ReadEvent then discards.
    void ReadAction(const JsonValue& node, const JsonMember& action, const std::string& path, InputEvent& event) {
        const std::string& kind = action.first;
        const JsonValue& value = action.second;
        const std::string where = path + "." + kind;
        const bool isTouch = kind == "touch";
        // ReadEvent skips 'finger' and 'position' for every kind of event, so this is where they
        // are refused on events that are not touches.
        if (!isTouch) {
            for (const char* touchOnly : {"finger", "position"})
                if (const JsonValue* extra = node.Find(touchOnly))
                    Error(*extra, fmt::format("{}.{}: only touch events have '{}'", path, touchOnly, touchOnly));
        }
        if (kind == "press" || kind == "release") {
            // The name lookup runs only for a string value; any other type becomes an empty result
            // and shares the error for an unknown name.
            const auto key = value.type == JsonValue::Type::String ? KeyCodeFromName(value.text) : std::nullopt;
            if (!key)
                Error(value, fmt::format(
                                 "{}: expected a key name such as \"right\", \"a\", \"space\", \"left ctrl\" or "
                                 "\"mouse 0\"{}",
                                 where, value.type == JsonValue::Type::String ? ", found \"" + value.text + "\"" : ""));
            else
                event = InputEvent::Key(kind == "press" ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, *key);
        } else if (kind == "mouse") {
            Vector2 position;
            if (ReadPosition(value, where, position))
                event = InputEvent::Pointer(InputEvent::Kind::MouseMove, 0, position);
        } else if (kind == "mouseDown" || kind == "mouseUp") {
            // The range is checked before the cast below, so the sum stays within the mouse button
            // codes. Buttons travel as key events: "mouseDown": 1 becomes a KeyDown with the code
            // one above Mouse0.
            if (value.type != JsonValue::Type::Integer || value.integer < 0 || value.integer >= kMouseButtonCount) {
                Error(value, fmt::format("{}: expected a mouse button number 0..{}", where, kMouseButtonCount - 1));
            } else {
                const auto key = static_cast<KeyCode>(static_cast<int32_t>(KeyCode::Mouse0) + value.integer);
                event = InputEvent::Key(kind == "mouseDown" ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, key);
            }
        } else if (isTouch) {
            ReadTouch(node, value, path, where, event);
        }
    }

    // Checks phase, finger and position independently before building anything, so an event with
    // all three wrong gets three errors at once.
    void ReadTouch(const JsonValue& node, const JsonValue& value, const std::string& path, const std::string& where,
                   InputEvent& event) {
        std::optional<InputEvent::Kind> phase;
        if (value.type == JsonValue::Type::String) {
            if (value.text == "began") phase = InputEvent::Kind::TouchBegan;
            if (value.text == "moved") phase = InputEvent::Kind::TouchMoved;
            if (value.text == "ended") phase = InputEvent::Kind::TouchEnded;
            if (value.text == "canceled") phase = InputEvent::Kind::TouchCanceled;
        }
        if (!phase) Error(value, where + ": expected \"began\", \"moved\", \"ended\" or \"canceled\"");

        int32_t finger = 0;
        const JsonValue* fingerNode = node.Find("finger");
        // The upper bound keeps the cast to int32_t from changing the id: 2147483647 is accepted
        // and 2147483648 is refused.
        if (!fingerNode)
            Error(node, path + ": a touch event needs 'finger'");
        else if (fingerNode->type != JsonValue::Type::Integer || fingerNode->integer < 0 ||
                 fingerNode->integer > INT32_MAX)
            Error(*fingerNode, path + ".finger: expected a finger id, an integer >= 0");
        else
            finger = static_cast<int32_t>(fingerNode->integer);

        Vector2 position;
        const JsonValue* positionNode = node.Find("position");
        bool positionOk = false;
        if (!positionNode)
            Error(node, path + ": a touch event needs 'position'");
        else
            positionOk = ReadPosition(*positionNode, path + ".position", position);

        // A finger of the wrong type or range still passes this test, with the id left at 0. Its
        // error is already recorded, so ReadEvent drops the event.
        if (phase && fingerNode && positionOk) event = InputEvent::Pointer(*phase, finger, position);
    }

    bool ReadPosition(const JsonValue& value, const std::string& where, Vector2& position) {
        // A double beyond the float range cannot be converted to float with a defined result, so
        // 1e39 is refused here although it is a valid number. Negative coordinates pass.
        const auto fits = [](const JsonValue& v) { return v.IsNumber() && std::fabs(v.AsDouble()) <= FLT_MAX; };
        // The size test must come before the reads of items[0] and items[1]. The position is
        // written only on success.
        if (value.type != JsonValue::Type::Array || value.items.size() != 2 || !fits(value.items[0]) ||
            !fits(value.items[1])) {
            Error(value, where + ": expected [x, y], two numbers in screen pixels");
            return false;
        }
        position = {static_cast<float>(value.items[0].AsDouble()), static_cast<float>(value.items[1].AsDouble())};
        return true;
    }

    // Both are references, so the file name and the error list must outlive the reader.
    const std::string& file_;
    ContentErrors& errors_;
};

bool IsTouch(InputEvent::Kind kind) {
    return kind == InputEvent::Kind::TouchBegan || kind == InputEvent::Kind::TouchMoved ||
           kind == InputEvent::Kind::TouchEnded || kind == InputEvent::Kind::TouchCanceled;
}

// A finger's events must tell a possible story; the replay would otherwise drop them silently.
void CheckFingerOrder(const std::vector<InputScript::TimedEvent>& events, const std::vector<const JsonValue*>& nodes,
                      const std::string& file, ContentErrors& errors) {
    // The ids of the fingers down at this point in the script. Each id is in it at most once,
    // because a second "began" is reported and not added, so a single erase lifts the finger.
    std::vector<int32_t> down;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const InputEvent& event = events[i].event;
        if (!IsTouch(event.kind)) continue;
        const auto it = std::find(down.begin(), down.end(), event.fingerId);
        const bool isDown = it != down.end();
        // Stays empty while the event fits. For began, ended, moved on finger 0, the third event
        // finds the finger gone and is reported as events[2].
        std::string fault;
        if (event.kind == InputEvent::Kind::TouchBegan) {
            if (isDown)
                fault = fmt::format("finger {} begins again without having ended", event.fingerId);
            else
                down.push_back(event.fingerId);
        } else if (!isDown) {
            // Covers moved, ended and canceled alike, since each needs a finger that is down.
            fault = fmt::format("finger {} is not down (no \"began\" before this)", event.fingerId);
        } else if (event.kind != InputEvent::Kind::TouchMoved) {
            // Both ended and canceled lift the finger. One still down when the script ends is not
            // a fault.
            down.erase(it);
        }
        if (!fault.empty()) {
            // Never null: touch kinds come only from ReadTouch, which runs only for an event with
            // a 'touch' member. The index i must mean the same event in both vectors.
            const JsonValue* touch = nodes[i]->Find("touch");
            errors.push_back({file, touch->line, touch->column, fmt::format("events[{}].touch: {}", i, fault)});
        }
    }
}

}  // namespace

// Returns a script only if this text added no error; an empty events array gives a valid script
// without events.
std::optional<InputScript> InputScript::Parse(std::string_view text, const std::string& file, ContentErrors& errors) {
    JsonParseError parseError;
    std::optional<JsonValue> document = ParseJson(text, parseError);
    if (!document) {
        errors.push_back({file, parseError.line, parseError.column, parseError.message});
        return std::nullopt;
    }
    const std::size_t before = errors.size();
    ScriptReader reader(file, errors);
    InputScript script;
    script.events_ = reader.ReadDocument(*document);
    if (errors.size() > before) return std::nullopt;
    // Every event was read, so the events line up with the array's items.
    std::vector<const JsonValue*> nodes;
    // The reader reports a missing 'events' as an error, so past the check above Find cannot
    // return null. The pointers refer into the document, which must stay alive and unchanged until
    // the finger check is done.
    for (const JsonValue& item : document->Find("events")->items) nodes.push_back(&item);
    CheckFingerOrder(script.events_, nodes, file, errors);
    if (errors.size() > before) return std::nullopt;
    return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, ContentErrors& errors) {
    std::string text, readError;
    if (!ReadTextFile(file, text, readError)) {
        errors.push_back({file.string(), 0, 0, readError});
        return std::nullopt;
    }
    return Parse(text, file.string(), errors);
}

}  // namespace engine
