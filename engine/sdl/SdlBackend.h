#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/math/Color.h"
#include "engine/sdl/FrameImage.h"
#include "engine/sdl/GeometryBatch.h"
#include "engine/sdl/SceneLighting.h"
#include "engine/sdl/ScreenshotWriter.h"
#include "engine/sdl/SdlFrameStats.h"
#include "engine/sdl/SdlInputPump.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/ui/UiDrawItem.h"

namespace engine {

class Camera;
class Light;
class VisibilitySystem;
class GlyphCache;
class MeshDrawer;
class SpriteDrawer;
class SpriteRenderer;
class TextureCache;
class UiDrawer;
class World;

struct SdlBackendSettings {
    // A width or height of 0 takes the screen's (Screen::width / height: the project's settings
    // unless code set a resolution).
    SdlWindowSettings window{.width = 0, .height = 0};
    SceneLighting lighting;
    // What the frame shows where nothing is drawn.
    Color background{0.19f, 0.30f, 0.47f, 1.0f};
};

// The platform backend over SDL2: a window (or an offscreen surface) that shows the world,
// device input, audio output, and screenshots.
//
// Each frame is drawn in this order: for every active camera (in the order they woke) the
// meshes it sees, back to front, then the sprites in their sorting order; then the UI canvases
// over everything. The drawing area follows Screen::SetResolution.
class SdlBackend {
public:
    static std::unique_ptr<SdlBackend> Create(const SdlBackendSettings& settings, std::string& error);
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Draws `world` in its render moment from now on (one world at a time).
    void Attach(World& world);
    // Hands the device events that arrived since the last call to the current world's input
    // system, so the next frame sees them; call it before World::Tick.
    void PumpEvents();
    void DrawFrame(World& world);
    // Shows the drawn frame. Read pixels before this: afterwards the frame may be gone.
    void Present();
    // Blocks until the renderer has carried out every drawing command so far (OpenGL queues
    // them), so a frame's cost can be timed.
    void Finish();

    // The drawn frame, bottom row first.
    bool ReadPixels(FrameImage& image, std::string& error);
    bool SaveScreenshot(const std::filesystem::path& file, std::string& error);

    // Sound for AudioSystem::SetBackend, through SDL's default audio device.
    static std::unique_ptr<AudioBackend> CreateAudioOutput();

    const SdlWindow& window() const { return *window_; }
    const SdlFrameStats& lastFrame() const { return stats_; }
    const TextureCache& textures() const { return *textures_; }
    const GlyphCache& glyphs() const { return *glyphs_; }

    SceneLighting lighting;
    Color background;

private:
    SceneLighting LightingOf(const VisibilitySystem* visibility);

    SdlBackend() = default;

    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<GlyphCache> glyphs_;
    std::unique_ptr<MeshDrawer> meshes_;
    std::unique_ptr<SpriteDrawer> sprites_;
    std::unique_ptr<UiDrawer> ui_;
    GeometryBatch batch_;
    SdlInputPump input_;
    ScreenshotWriter screenshots_;
    FrameImage capture_;
    SdlFrameStats stats_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<SpriteRenderer*> spriteOrder_;
    std::vector<UiDrawItem> uiItems_;
    std::shared_ptr<SdlBackend*> link_;
};

}  // namespace engine
