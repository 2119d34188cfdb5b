#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/scene/ContentError.h"

namespace engine {

// A recorded or hand-written run of input, replayed by game time for tests and headless demos.
//
// File format (JSON):
//   {
//     "format": 1,
//     "$schema": "...",                          optional
//     "events": [
//       {"time": 0.5, "press": "right"},         key down, by key name ("left ctrl", "a", "mouse 0")
//       {"time": 1.0, "release": "right"},       key up
//       {"time": 1.2, "mouse": [100, 200]},      mouse position, pixels from the bottom-left
//       {"time": 1.2, "mouseDown": 0},           mouse button 0..6 down (0 left, 1 right, 2 middle)
//       {"time": 1.25, "mouseUp": 0},            mouse button up
//       {"time": 1.3, "touch": "began", "finger": 0, "position": [10, 20]}
//     ]                                          touch phases: "began", "moved", "ended", "canceled"
//   }
// "time" is seconds of game time since the script started playing (a number >= 0); times never
// decrease down the list. Each event has "time" and exactly one action; "finger" (an integer
// >= 0) and "position" belong to touch events only, and both are required there. A finger must
// begin before it moves or ends, and cannot begin again while it is down. Any fault refuses the
// whole script, with one error per fault naming the line and column.
class InputScript {
public:
    struct TimedEvent {
        double time = 0.0;
        InputEvent event;
    };

    static std::optional<InputScript> Parse(std::string_view text, const std::string& file, ContentErrors& errors);
    static std::optional<InputScript> Load(const std::filesystem::path& file, ContentErrors& errors);

    const std::vector<TimedEvent>& events() const { return events_; }

private:
    std::vector<TimedEvent> events_;
};

}  // namespace engine
