/*
 * Drives a world frame by frame after checking that the settings can be met. Within a frame the
 * order matters: events come before the tick so that it sees fresh input, and the screenshot comes
 * before Present, after which the pixels may be gone.
 */
#include "engine/sdl/SdlRunLoop.h"

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/sdl/FramePacer.h"
#include "engine/sdl/SdlBackend.h"

namespace engine {

bool SdlRunLoop::Run(World& world, SdlBackend& backend, const SdlRunSettings& settings, SdlRunResult& result) {
    result = SdlRunResult{};
    if (settings.frames < 0 || settings.screenshotFrame < 0) {
        result.error = "frame counts cannot be negative";
        return false;
    }
    if (settings.frames > 0 && settings.screenshotFrame > settings.frames) {
        result.error = "the screenshot frame " + std::to_string(settings.screenshotFrame) +
                       " comes after the last frame " + std::to_string(settings.frames);
        return false;
    }
    // Written as a negated comparison so that NaN is refused along with zero and negative times.
    if (settings.frameTime && !(*settings.frameTime > 0.0f)) {
        result.error = "a frame must take some time";
        return false;
    }
    const bool wantsScreenshot = !settings.screenshot.empty();
    FramePacer pacer;
    while (settings.frames == 0 || result.frames < settings.frames) {
        backend.PumpEvents();
        float frameTime = settings.frameTime.value_or(pacer.lastFrameTime());
        // Without a usable measured time the step comes from the target rate: 1/30 s at 30, or
        // 1/60 s when no positive rate is set.
        if (!(frameTime > 0.0f)) {
            const int32_t rate = Application::targetFrameRate();
            frameTime = 1.0f / static_cast<float>(rate > 0 ? rate : 60);
        }
        if (settings.tick)
            settings.tick(frameTime);
        else
            world.Tick(frameTime);
        ++result.frames;
        const bool carryOn = !settings.afterFrame || settings.afterFrame();
        const bool last = Application::isQuitting() || result.frames == settings.frames || !carryOn;
        // The frame count has already been raised, so a screenshotFrame of 3 matches the third
        // frame.
        const bool due = settings.screenshotFrame > 0 ? result.frames == settings.screenshotFrame : last;
        if (wantsScreenshot && due && !result.screenshotWritten) {
            std::string error;
            if (!backend.SaveScreenshot(settings.screenshot, error)) {
                result.error = settings.screenshot.string() + ": " + error;
                return false;
            }
            result.screenshotWritten = true;
        }
        backend.Present();
        if (last) break;
        if (settings.pace)
            pacer.Wait(Application::targetFrameRate());
        else
            pacer.Wait(0);
    }
    // Reached when the run stops early, say at frame 4 with the screenshot due at frame 10.
    if (wantsScreenshot && !result.screenshotWritten) {
        result.error = "the run ended before frame " + std::to_string(settings.screenshotFrame) + " was drawn";
        return false;
    }
    return true;
}

}  // namespace engine
