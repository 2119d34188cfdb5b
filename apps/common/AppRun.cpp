/*
 * Carries one run of a world from its options to its last frame. Open keeps a pointer to the
 * world, queues the input script and opens the backend the options call for. Run then drives that
 * world through the backend's loop, or through a plain loop when there is no backend. Both work on
 * the same world pointer and opened backend, so Run needs an Open that returned true, and the
 * world has to outlive the run.
 */
#include "apps/common/AppRun.h"

#include <cstdio>
#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/ContentError.h"
#include "engine/sdl/SdlBackend.h"

namespace apps {

AppRun::AppRun(std::string program, RunOptions options) : program_(std::move(program)), options_(std::move(options)) {}

AppRun::~AppRun() = default;

bool AppRun::Open(engine::World& world, const std::string& title) {
    world_ = &world;
    if (!options_.inputScript.empty()) {
        engine::ContentErrors errors;
        std::optional<engine::InputScript> script = engine::InputScript::Load(options_.inputScript, errors);
        if (!script) {
            for (const engine::ContentError& error : errors) std::fprintf(stderr, "%s\n", error.ToString().c_str());
            return false;
        }
        engine::World::Current().GetOrAddSystem<engine::InputSystem>().PlayScript(std::move(*script));
    }
    engine::SdlAppRequest request;
    request.title = title;
    request.headless = options_.headless;
    request.needsPictures = !options_.screenshot.empty();
    // Any name but exactly "software" picks the accelerated renderer.
    request.renderer =
        options_.renderer == "software" ? engine::RendererChoice::Software : engine::RendererChoice::Accelerated;
    opened_ = engine::OpenSdlAppBackend(request);
    if (!opened_.ok) {
        std::fprintf(stderr, "%s: %s\n", program_.c_str(), opened_.error.c_str());
        return false;
    }
    // Having no backend is a valid outcome here, and Run then takes the plain loop. Sound is tied
    // to the window, so offscreen drawing stays silent.
    if (opened_.backend) {
        opened_.backend->Attach(world);
        if (opened_.windowed)
            world.GetOrAddSystem<engine::AudioSystem>().SetBackend(engine::SdlBackend::CreateAudioOutput());
    }
    return true;
}

std::optional<float> AppRun::frameTime() const {
    if (windowed()) return options_.frameTime;
    return options_.frameTime.value_or(kHeadlessFrameTime);
}

bool AppRun::Run(const RunFrames& frames, engine::SdlRunResult& result) {
    if (!opened_.backend) {
        RunWithoutBackend(frames, result);
        return true;
    }
    engine::SdlRunSettings settings;
    settings.frames = frames.count;
    settings.frameTime = frameTime();
    settings.pace = windowed();
    settings.screenshot = options_.screenshot;
    settings.screenshotFrame = options_.screenshotFrame.value_or(0);
    settings.tick = frames.tick;
    settings.afterFrame = frames.afterFrame;
    if (!engine::SdlRunLoop::Run(*world_, *opened_.backend, settings, result)) {
        std::fprintf(stderr, "%s: %s\n", program_.c_str(), result.error.c_str());
        return false;
    }
    return true;
}

// Without a backend nothing is drawn and nothing waits: the frames follow each other at once.
void AppRun::RunWithoutBackend(const RunFrames& frames, engine::SdlRunResult& result) {
    result = engine::SdlRunResult{};
    const float step = frameTime().value_or(kHeadlessFrameTime);
    // The count and the quit flag are tested before a frame, afterFrame after it. With a count of
    // 3 at most three frames run, and an afterFrame that answers false at once still leaves one
    // frame counted. An application already quitting gets none.
    while ((frames.count == 0 || result.frames < frames.count) && !engine::Application::isQuitting()) {
        if (frames.tick)
            frames.tick(step);
        else
            world_->Tick(step);
        ++result.frames;
        if (frames.afterFrame && !frames.afterFrame()) break;
    }
}

}  // namespace apps
