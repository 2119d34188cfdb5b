#include "engine/core/DueFirings.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/ApplicationSettingsSource.h"

namespace engine {

int32_t TakeDueFirings(float& elapsed, float interval, float frameTime) {
    if (!(interval > 0.0f) || !std::isfinite(interval) || !(frameTime >= 0.0f)) return 0;
    elapsed += frameTime;
    // A count spoilt by a bad write starts afresh.
    if (!std::isfinite(elapsed)) {
        elapsed = 0.0f;
        return 0;
    }
    // Subtracting one interval at a time keeps the sums the same as a plain loop would make them.
    int32_t due = 0;
    while (due < kMaxFiringsPerFrame && elapsed >= interval) {
        elapsed -= interval;
        ++due;
    }
    if (elapsed >= interval) elapsed = std::fmod(elapsed, interval);
    return due;
}

void WarnIntervalBelowAFrame(std::string_view name, float interval, int32_t mostPerFrame,
                             std::vector<std::string>& warnings) {
    const int32_t target = Application::targetFrameRate();
    const int32_t framesPerSecond = target > 0 ? target : ApplicationSettingsSource::kDefaultTargetFrameRate;
    const float frame = 1.0f / static_cast<float>(framesPerSecond);
    if (!(interval > 0.0f && interval < frame)) return;
    const std::string most = mostPerFrame == 1 ? std::string("once") : fmt::format("{} times", mostPerFrame);
    warnings.push_back(fmt::format(
        "{} is {} s, shorter than a frame ({:.4g} s at {} frames per second): it fires at most {} a frame and "
        "falls behind",
        name, interval, frame, framesPerSecond, most));
}

}  // namespace engine
