#include "engine/animation/AnimationClip.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/reflection/Reflector.h"

namespace engine {

void AnimationClip::AddEvent(AnimationMarker marker) {
    auto at = std::upper_bound(events.begin(), events.end(), marker.time,
                               [](float time, const AnimationMarker& other) { return time < other.time; });
    events.insert(at, std::move(marker));
}

void AnimationClip::Reflect(Reflector& r) {
    r.Field("length", length);
    r.Field("loop", loop);
    r.Field("events", events);
}

void AnimationClip::CheckContent(std::vector<AssetFault>& faults) const {
    const bool lengthOk = std::isfinite(length) && length > 0.0f;
    if (!lengthOk) faults.push_back({"length", "expected a positive number of seconds"});
    for (std::size_t i = 0; i < events.size(); ++i) {
        const AnimationMarker& marker = events[i];
        const std::string at = fmt::format("events[{}]", i);
        if (marker.functionName.empty())
            faults.push_back({at + ".functionName", "expected the name of the method to call"});
        if (!std::isfinite(marker.time) || marker.time < 0.0f || (lengthOk && marker.time > length))
            faults.push_back({at + ".time", fmt::format("expected seconds from 0 to the clip's length {}", length)});
        else if (i > 0 && marker.time < events[i - 1].time)
            faults.push_back({at + ".time", fmt::format("expected markers in time order: {} s is earlier than "
                                                        "events[{}] at {} s",
                                                        marker.time, i - 1, events[i - 1].time)});
    }
}

}  // namespace engine
