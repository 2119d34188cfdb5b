/*
 * Owns the window and all that draws into it, and turns a world's cameras, sprites, meshes and
 * interface into one picture per frame. Create builds the parts, Attach gives the world a render
 * system that reaches back through a shared link, and DrawFrame fills the picture that Present
 * shows. The drawers share one batch, which is submitted after each camera and again after the
 * interface. Screenshots go through ReadPixels, which returns rows bottom first, and the PNG
 * writer.
 */
#include "engine/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/Screen.h"
#include "engine/rendering/VisibilitySystem.h"
#include "engine/sdl/GlyphCache.h"
#include "engine/sdl/MeshDrawer.h"
#include "engine/sdl/SdlAudioOutput.h"
#include "engine/sdl/SdlRenderSystem.h"
#include "engine/sdl/SpriteDrawer.h"
#include "engine/sdl/TextureCache.h"
#include "engine/sdl/UiDrawer.h"
#include "engine/ui/UiSystem.h"

namespace engine {

std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlBackendSettings& settings, std::string& error) {
    SdlWindowSettings windowSettings = settings.window;
    // A size of zero or less means the Screen's current size is taken.
    if (windowSettings.width <= 0) windowSettings.width = Screen::width();
    if (windowSettings.height <= 0) windowSettings.height = Screen::height();
    std::unique_ptr<SdlWindow> window = SdlWindow::Open(windowSettings, error);
    if (!window) return nullptr;
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    backend->window_ = std::move(window);
    // The order matters: the caches need the window's renderer, and the drawers are built on the
    // caches.
    backend->textures_ = std::make_unique<TextureCache>(backend->window_->renderer());
    backend->glyphs_ = std::make_unique<GlyphCache>(backend->window_->renderer());
    backend->meshes_ = std::make_unique<MeshDrawer>(*backend->textures_);
    backend->sprites_ = std::make_unique<SpriteDrawer>(*backend->textures_);
    backend->ui_ = std::make_unique<UiDrawer>(*backend->textures_, *backend->glyphs_);
    backend->lighting = settings.lighting;
    backend->background = settings.background;
    return backend;
}

SdlBackend::~SdlBackend() {
    // The render system holds the same shared slot, which can outlive this object. Emptying it
    // keeps a stale pointer from being left there.
    if (link_) *link_ = nullptr;
    // Textures and fonts belong to the renderer: they go before the window does.
    ui_.reset();
    sprites_.reset();
    meshes_.reset();
    glyphs_.reset();
    textures_.reset();
    window_.reset();
}

void SdlBackend::Attach(World& world) {
    // Attaching again empties the old slot first, so the system added earlier no longer points
    // here, and the new one gets a slot of its own.
    if (link_) *link_ = nullptr;
    link_ = std::make_shared<SdlBackend*>(this);
    world.AddSystem(std::make_unique<SdlRenderSystem>(world, link_));
}

void SdlBackend::PumpEvents() {
    // Input goes to the current world, which need not be the one attached; its input system is
    // made if there is none.
    input_.Pump(World::Current().GetOrAddSystem<InputSystem>(), window_->width(), window_->height());
}

void SdlBackend::DrawFrame(World& world) {
    // Done before the size is read below, so that the whole frame is laid out for the new size.
    window_->Resize(Screen::width(), Screen::height(), Screen::fullScreen());
    SDL_Renderer* renderer = window_->renderer();
    stats_ = SdlFrameStats{};
    const VisibilitySystem* visibility = world.GetSystem<VisibilitySystem>();
    if (visibility)
        visibility->ActiveCameras(cameras_);
    else
        cameras_.clear();
    // The picture starts as the first camera's background, or the backend's own without one.
    const auto clear = [renderer](const Color& color) {
        const Color32 c(color);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
        SDL_RenderClear(renderer);
    };
    // A first camera that does not clear to a colour still starts on the backend's background, so
    // nothing of the previous frame shows through.
    const bool firstClears = !cameras_.empty() && cameras_.front()->clearFlags == CameraClearFlags::SolidColor;
    clear(firstClears ? cameras_.front()->backgroundColor : background);
    const SceneLighting frameLighting = LightingOf(visibility);
    const auto width = static_cast<float>(window_->width());
    const auto height = static_cast<float>(window_->height());

    // The run count is read before the batch is handed over for drawing.
    const auto submit = [&] {
        stats_.drawCalls += batch_.runCount();
        batch_.Submit(renderer);
    };
    if (visibility) {
        // Sprite order is worked out once and serves all cameras.
        visibility->SpritesInDrawOrder(spriteOrder_);
        stats_.cameras = cameras_.size();
        for (std::size_t i = 0; i < cameras_.size(); ++i) {
            const Camera* camera = cameras_[i];
            // The first camera's clear was done above. A later camera that clears to a colour
            // covers what earlier ones drew; one that does not draws on top of them.
            if (i > 0 && camera->clearFlags == CameraClearFlags::SolidColor) clear(camera->backgroundColor);
            // Meshes enter the batch before sprites, so sprites lie over meshes whatever their
            // depth.
            meshes_->Draw(*camera, visibility->renderers(), frameLighting, width, height, batch_);
            sprites_->Draw(*camera, spriteOrder_, width, height, batch_);
            stats_.meshTriangles += meshes_->drawnTriangles();
            stats_.sprites += sprites_->drawnSprites();
            // Clearing acts on the renderer directly, so this camera's batch must be submitted
            // before the next camera may clear.
            submit();
        }
    }
    // The interface comes after all cameras and so lies on top. It is drawn even when the world
    // has no visibility system.
    if (UiSystem* ui = world.GetSystem<UiSystem>()) {
        ui->CollectDrawItems(uiItems_);
        ui_->Draw(uiItems_, width, height, batch_);
        stats_.uiGraphics = ui_->drawnGraphics();
        stats_.glyphs = ui_->drawnGlyphs();
        stats_.textLayouts = ui_->laidOutTexts();
        submit();
    }
    // Comes last, once the batches that use the frame's textures have been submitted.
    textures_->Collect();
}

// The scene's lights when it has any (the ambient ones summed, the first directional one as the
// sun), else the backend's own.
SceneLighting SdlBackend::LightingOf(const VisibilitySystem* visibility) {
    if (!visibility) return lighting;
    visibility->ActiveLights(lights_);
    if (lights_.empty()) return lighting;
    SceneLighting scene;
    // Both start black, so the default light adds nothing to a scene with its own. With ambient
    // lights only, the sun stays black and the default direction has no effect.
    scene.sun = Color(0.0f, 0.0f, 0.0f, 1.0f);
    scene.ambient = Color(0.0f, 0.0f, 0.0f, 1.0f);
    bool sun = false;
    for (const Light* light : lights_) {
        // Negative, infinite and NaN intensities count as 0, which keeps them from spoiling the
        // sum: ambient greys of 0.2 at intensities 1 and -3 give 0.2.
        const float intensity = std::isfinite(light->intensity) ? std::max(0.0f, light->intensity) : 0.0f;
        const Color strength = light->color * intensity;
        if (light->type == LightType::Ambient) {
            scene.ambient = scene.ambient + strength;
        } else if (!sun) {
            sun = true;
            scene.sun = strength;
            scene.direction = light->transform()->forward();
        }
    }
    // Scaling and adding colours changed alpha along with the channels, so it is set back to 1.
    scene.sun.a = scene.ambient.a = 1.0f;
    return scene;
}

void SdlBackend::Present() { window_->Present(); }

// Makes the caller wait until the queued drawing is done; the pixel itself is thrown away.
void SdlBackend::Finish() {
    // Reading a pixel back cannot happen before everything queued has been drawn.
    Color32 pixel;
    const SDL_Rect corner{0, 0, 1, 1};
    SDL_RenderReadPixels(window_->renderer(), &corner, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof(pixel));
}

bool SdlBackend::ReadPixels(FrameImage& image, std::string& error) {
    SDL_Renderer* renderer = window_->renderer();
    // The viewport in output pixels: the whole drawing area, or its letterboxed part when a
    // full-screen window scales it.
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    // SDL gives the viewport in units before scaling, so 800 wide at scale 1.5 is 1200 output
    // pixels.
    const int width = static_cast<int>(static_cast<float>(viewport.w) * scaleX);
    const int height = static_cast<int>(static_cast<float>(viewport.h) * scaleY);
    if (width <= 0 || height <= 0) {
        error = "the drawing area is empty";
        return false;
    }
    // Pixels are read into a member kept between calls, and the caller's image is touched only
    // after the read has succeeded.
    capture_.width = width;
    capture_.height = height;
    capture_.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, capture_.pixels.data(),
                             width * static_cast<int>(sizeof(Color32))) != 0) {
        error = std::string("the frame cannot be read: ") + SDL_GetError();
        return false;
    }
    // SDL gives the top row first; frames keep the bottom row first, like screen points.
    image.width = width;
    image.height = height;
    image.pixels.resize(capture_.pixels.size());
    const auto rowLength = static_cast<std::size_t>(width);
    // With height 3, row 0 from SDL becomes row 2 of the image.
    for (int row = 0; row < height; ++row) {
        const auto from =
            capture_.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row) * rowLength);
        const auto to =
            image.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height - 1 - row) * rowLength);
        std::copy_n(from, rowLength, to);
    }
    return true;
}

// The rows are reversed twice on this path, here to bottom first and in the writer back to top
// first, so the file comes out upright.
bool SdlBackend::SaveScreenshot(const std::filesystem::path& file, std::string& error) {
    FrameImage image;
    if (!ReadPixels(image, error)) return false;
    return screenshots_.WritePng(image, file, error);
}

// The output is returned closed, with no driver named; Start opens the device. The caller owns it,
// and it does not depend on this backend's window.
std::unique_ptr<AudioBackend> SdlBackend::CreateAudioOutput() { return std::make_unique<SdlAudioOutput>(); }

}  // namespace engine
