#include "engine/sdl/SdlWindow.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<SdlWindow> SdlWindow::Open(const SdlWindowSettings& settings, std::string& error) {
    if (settings.width < 1 || settings.height < 1) {
        error = "a window needs at least one pixel each way, not " + std::to_string(settings.width) + "x" +
                std::to_string(settings.height);
        return nullptr;
    }
    // A normal-priority hint gives way to SDL_VIDEODRIVER, so tests can still pick the dummy driver.
    if (settings.headless)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, settings.vsync ? "1" : "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video cannot start: ") + SDL_GetError();
        if (settings.headless) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        return nullptr;
    }
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    window->videoStarted_ = true;
    window->videoDriver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    std::string acceleratedError;
    if (settings.renderer == RendererChoice::Accelerated && window->Create(settings, true, acceleratedError))
        return window;
    if (settings.renderer == RendererChoice::Accelerated)
        Log::Info("No accelerated renderer ({}); drawing with the software renderer", acceleratedError);
    if (!window->Create(settings, false, error)) return nullptr;
    return window;
}

bool SdlWindow::Create(const SdlWindowSettings& settings, bool accelerated, std::string& error) {
    Uint32 flags = accelerated ? SDL_WINDOW_OPENGL : 0;
    flags |= settings.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (settings.fullScreen && !settings.headless) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                               settings.height, flags);
    if (!window_) {
        error = std::string("no window: ") + SDL_GetError();
        return false;
    }
    // Without this SDL would show the software renderer's pixels through an OpenGL texture where
    // it can (the offscreen driver does): software drawing then still loads OpenGL, and pays a
    // full-frame upload per frame on top.
    if (!accelerated) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 rendererFlags = accelerated ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE;
    if (settings.vsync) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
    renderer_ = SDL_CreateRenderer(window_, -1, rendererFlags);
    if (!renderer_) {
        error = std::string("no renderer: ") + SDL_GetError();
        Destroy();
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        rendererName_ = info.name ? info.name : "";
        accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    }
    headless_ = settings.headless;
    fullScreen_ = settings.fullScreen && !settings.headless;
    width_ = settings.width;
    height_ = settings.height;
    if (fullScreen_) SDL_RenderSetLogicalSize(renderer_, width_, height_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

void SdlWindow::Destroy() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
}

SdlWindow::~SdlWindow() {
    Destroy();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::Resize(int32_t width, int32_t height, bool fullScreen) {
    if (width < 1 || height < 1) return;
    if (width == width_ && height == height_ && fullScreen == fullScreen_) return;
    // Offscreen surfaces never go full screen: there is no display to fill.
    fullScreen = fullScreen && !headless_;
    if (fullScreen != fullScreen_) SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullScreen) SDL_SetWindowSize(window_, width, height);
    // A full-screen window draws at the screen's size and SDL scales it to the display (mouse
    // positions are scaled back the same way).
    if (fullScreen)
        SDL_RenderSetLogicalSize(renderer_, width, height);
    else
        SDL_RenderSetLogicalSize(renderer_, 0, 0);
    width_ = width;
    height_ = height;
    fullScreen_ = fullScreen;
}

void SdlWindow::Present() { SDL_RenderPresent(renderer_); }

}  // namespace engine
