/*
 * Compares a marker's string with a list of named entries and invokes the event of each match. The
 * handler is reflected as a method beside the fields, so it can be reached by name.
 */
#include "kit/events/AnimationEvent.h"

#include <fmt/format.h>

namespace QuorvelGameKit {

void AnimationEvent::Event::Reflect(engine::Reflector& r) {
    r.Field("_Name", _Name);
    r.Field("_Event", _Event);
}

void AnimationEvent::Reflect(engine::Reflector& r) {
    r.Field("_Events", _Events);
    r.Method("_AnimationEvent", &AnimationEvent::_AnimationEvent);
}

void AnimationEvent::CollectWarnings(std::vector<std::string>& warnings) const {
    for (std::size_t i = 0; i < _Events.size(); ++i)
        if (_Events[i]._Name.empty())
            warnings.push_back(fmt::format("_Events[{}]._Name is empty: only a marker without a string raises it", i));
}

void AnimationEvent::_AnimationEvent(std::string _value) {
    // An empty `_value` matches the entries with an empty _Name, the case CollectWarnings points
    // out.
    for (const Event& entry : _Events)
        if (entry._Name == _value && entry._Event.HasListeners()) entry._Event.Invoke();
}

}  // namespace QuorvelGameKit
