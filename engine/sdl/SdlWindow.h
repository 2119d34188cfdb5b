#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

// Which of SDL's renderers to ask for. Accelerated (OpenGL and its kin) falls back to the
// software renderer when the platform has none.
enum class RendererChoice { Accelerated, Software };

struct SdlWindowSettings {
    std::string title = "Quorvel";
    int32_t width = 1280;
    int32_t height = 720;
    bool fullScreen = false;
    // No display: SDL's offscreen video driver, unless SDL_VIDEODRIVER names another.
    bool headless = false;
    RendererChoice renderer = RendererChoice::Accelerated;
    bool vsync = false;
};

// A window (or an offscreen surface) with its SDL renderer, holding SDL's video subsystem while
// it lives.
class SdlWindow {
public:
    // Null and a message when SDL cannot give one.
    static std::unique_ptr<SdlWindow> Open(const SdlWindowSettings& settings, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    bool isAccelerated() const { return accelerated_; }
    // SDL's names: "opengl", "software", ...; "offscreen", "x11", "dummy", ...
    const std::string& rendererName() const { return rendererName_; }
    const std::string& videoDriver() const { return videoDriver_; }

    // The drawing area in pixels; follows Resize.
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    // Makes the drawing area width x height; a full-screen window scales it to the display.
    void Resize(int32_t width, int32_t height, bool fullScreen);
    void Present();

private:
    SdlWindow() = default;
    bool Create(const SdlWindowSettings& settings, bool accelerated, std::string& error);
    void Destroy();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool accelerated_ = false;
    bool fullScreen_ = false;
    bool headless_ = false;
    bool videoStarted_ = false;
    std::string rendererName_;
    std::string videoDriver_;
    int32_t width_ = 0;
    int32_t height_ = 0;
};

}  // namespace engine
