#include "kit/logic/FPSCounter.h"

#include <fmt/format.h>

#include <limits>

#include "engine/core/Time.h"

namespace QuorvelGameKit {

void FPSCounter::Reflect(engine::Reflector& r) { r.Field("Fps", Fps); }

void FPSCounter::CollectWarnings(std::vector<std::string>& warnings) const {
    if (!Fps) warnings.push_back("Fps is not set: the frame rate is not shown");
}

void FPSCounter::Update() { Show(Fps.Get(), engine::Time::unscaledDeltaTime()); }

// A float holds 1/60 s only to the nearest of its values, a hair above it, which puts the exact
// rate a hair below 60 (59.9999976). The rate is truncated after allowing for that rounding of
// the frame time (two units in its last place), so 1/60 s shows 60 and 1/59.9 s shows 59.
int32_t FPSCounter::FramesPerSecond(float frameTime) {
    if (!(frameTime > 0.0f)) return 0;
    const double rate = (1.0 / static_cast<double>(frameTime)) * (1.0 + 2.0 * std::numeric_limits<float>::epsilon());
    if (!(rate < 2147483648.0)) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(rate);
}

void FPSCounter::Show(engine::Text* text, float frameTime) {
    if (!text) return;
    text->text = fmt::format("fps {}", FramesPerSecond(frameTime));
}

}  // namespace QuorvelGameKit
