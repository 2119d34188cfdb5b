/*
 * Hands the text and the unscaled frame time to the namespaced counter's Show every frame, and
 * does no formatting itself.
 */
#include "kit/logic/global/FPSCounter.h"

#include "engine/core/Time.h"
#include "kit/logic/FPSCounter.h"

void FPSCounter::Reflect(engine::Reflector& r) { r.Field("Fps", Fps); }

void FPSCounter::CollectWarnings(std::vector<std::string>& warnings) const {
    if (!Fps) warnings.push_back("Fps is not set: the frame rate is not shown");
}

void FPSCounter::Update() { QuorvelGameKit::FPSCounter::Show(Fps.Get(), engine::Time::unscaledDeltaTime()); }
