/*
 * Answers which sprite a clip shows at a given time, keeps its markers in order and checks its
 * data. The lookups are binary searches, so they rely on events and spriteFrames being sorted by
 * time; AddEvent preserves that order for markers, and CheckContent reports lists that break it.
 */
#include "engine/animation/AnimationClip.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/reflection/Reflector.h"

namespace engine {

// The search finds the first marker later than the new one: adding 0.5 to markers at 0.2, 0.5 and
// 0.8 inserts it at index 2. The list must be sorted already.
void AnimationClip::AddEvent(AnimationMarker marker) {
    auto at = std::upper_bound(events.begin(), events.end(), marker.time,
                               [](float time, const AnimationMarker& other) { return time < other.time; });
    events.insert(at, std::move(marker));
}

// With length 2 and frames at 0.5 s and 1 s, a normalised time of 1.1 is 0.2 s into the second
// pass of a looping clip, before its first frame, so the last one shows; without looping it is
// clamped to 2 s, which also gives the last. The pointer is into spriteFrames and ends with any
// change to that vector.
const AnimationSpriteFrame* AnimationClip::SpriteFrameAt(double normalizedTime) const {
    if (spriteFrames.empty()) return nullptr;
    // floor also wraps negative times, as in reversed playback: -0.25 becomes 0.75.
    double pass = loop ? normalizedTime - std::floor(normalizedTime) : std::clamp(normalizedTime, 0.0, 1.0);
    if (!(pass >= 0.0)) pass = 0.0;  // a time that is not a number
    const double seconds = pass * static_cast<double>(length);
    const auto after = std::upper_bound(
        spriteFrames.begin(), spriteFrames.end(), seconds,
        [](double at, const AnimationSpriteFrame& frame) { return at < static_cast<double>(frame.time); });
    if (after == spriteFrames.begin()) return loop ? &spriteFrames.back() : &spriteFrames.front();
    return &*(after - 1);
}

// CheckContent opens its fault paths with these same names, so a rename has to be made in both.
void AnimationClip::Reflect(Reflector& r) {
    r.Field("length", length);
    r.Field("loop", loop);
    r.Field("events", events);
    r.Field("spriteFrames", spriteFrames);
}

// Collects every fault it finds instead of stopping at the first. When the length itself is bad,
// times are not compared with it, so that mistake is reported once.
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
    const auto inClip = [&](float time) {
        return std::isfinite(time) && time >= 0.0f && (!lengthOk || time <= length);
    };
    for (std::size_t i = 0; i < spriteFrames.size(); ++i) {
        const AnimationSpriteFrame& frame = spriteFrames[i];
        const std::string at = fmt::format("spriteFrames[{}]", i);
        if (!frame.sprite) faults.push_back({at + ".sprite", "expected the sprite to show"});
        // Unlike markers, two frames may not share a time: SpriteFrameAt would pick the later of
        // the two and the earlier would not show.
        if (!inClip(frame.time))
            faults.push_back({at + ".time", fmt::format("expected seconds from 0 to the clip's length {}", length)});
        // Compared with the frame before only when that one is in the clip, so one bad time is one fault.
        else if (i > 0 && inClip(spriteFrames[i - 1].time) && !(frame.time > spriteFrames[i - 1].time))
            faults.push_back({at + ".time", fmt::format("expected sprite frames in ascending time: {} s is not later "
                                                        "than spriteFrames[{}] at {} s",
                                                        frame.time, i - 1, spriteFrames[i - 1].time)});
    }
}

}  // namespace engine
