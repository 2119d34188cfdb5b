/*
 * Compares a marker's string with a single name and invokes one event on a match.
 */
#include "kit/events/SimpleAnimationEvent.h"

namespace QuorvelGameKit {

void SimpleAnimationEvent::Reflect(engine::Reflector& r) {
    r.Field("_Name", _Name);
    r.Field("_Event", _Event);
    r.Method("_AnimationEvent", &SimpleAnimationEvent::_AnimationEvent);
}

void SimpleAnimationEvent::CollectWarnings(std::vector<std::string>& warnings) const {
    if (_Name.empty()) warnings.push_back("_Name is empty: only a marker without a string raises _Event");
}

void SimpleAnimationEvent::_AnimationEvent(std::string _value) {
    // Two empty strings also match, which is the case the warning describes.
    if (_Name == _value) _Event.Invoke();
}

}  // namespace QuorvelGameKit
