#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"

namespace QuorvelGameKit {

// Turns animation markers into editor-wired events: a marker on a clip that the object's
// animator plays calls _AnimationEvent with its string, which raises the event of every entry of
// that name (exact, case-sensitive), in list order. Several entries may share a name.
class AnimationEvent : public engine::Behaviour {
public:
    struct Event {
        static constexpr std::string_view kRecordName = "AnimationEvent.Event";

        std::string _Name;
        engine::Event<> _Event;

        void Reflect(engine::Reflector& r);
    };

    std::vector<Event> _Events;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void _AnimationEvent(std::string _value);
};

}  // namespace QuorvelGameKit
