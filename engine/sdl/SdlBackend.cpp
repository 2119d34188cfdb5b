#include "engine/sdl/SdlBackend.h"

#include <SDL.h>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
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
    if (windowSettings.width <= 0) windowSettings.width = Screen::width();
    if (windowSettings.height <= 0) windowSettings.height = Screen::height();
    std::unique_ptr<SdlWindow> window = SdlWindow::Open(windowSettings, error);
    if (!window) return nullptr;
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    backend->window_ = std::move(window);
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
    if (link_) *link_ = nullptr;
    link_ = std::make_shared<SdlBackend*>(this);
    world.AddSystem(std::make_unique<SdlRenderSystem>(world, link_));
}

void SdlBackend::PumpEvents() {
    input_.Pump(World::Current().GetOrAddSystem<InputSystem>(), window_->width(), window_->height());
}

void SdlBackend::DrawFrame(World& world) {
    window_->Resize(Screen::width(), Screen::height(), Screen::fullScreen());
    SDL_Renderer* renderer = window_->renderer();
    const Color32 clear(background);
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer);
    stats_ = SdlFrameStats{};
    const auto width = static_cast<float>(window_->width());
    const auto height = static_cast<float>(window_->height());

    const auto submit = [&] {
        stats_.drawCalls += batch_.runCount();
        batch_.Submit(renderer);
    };
    if (const VisibilitySystem* visibility = world.GetSystem<VisibilitySystem>()) {
        visibility->ActiveCameras(cameras_);
        visibility->SpritesInDrawOrder(spriteOrder_);
        stats_.cameras = cameras_.size();
        for (const Camera* camera : cameras_) {
            meshes_->Draw(*camera, visibility->renderers(), lighting, width, height, batch_);
            sprites_->Draw(*camera, spriteOrder_, width, height, batch_);
            stats_.meshTriangles += meshes_->drawnTriangles();
            stats_.sprites += sprites_->drawnSprites();
            submit();
        }
    }
    if (UiSystem* ui = world.GetSystem<UiSystem>()) {
        ui->CollectDrawItems(uiItems_);
        ui_->Draw(uiItems_, width, height, batch_);
        stats_.uiGraphics = ui_->drawnGraphics();
        stats_.glyphs = ui_->drawnGlyphs();
        stats_.textLayouts = ui_->laidOutTexts();
        submit();
    }
    textures_->Collect();
}

void SdlBackend::Present() { window_->Present(); }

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
    const int width = static_cast<int>(static_cast<float>(viewport.w) * scaleX);
    const int height = static_cast<int>(static_cast<float>(viewport.h) * scaleY);
    if (width <= 0 || height <= 0) {
        error = "the drawing area is empty";
        return false;
    }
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
    for (int row = 0; row < height; ++row) {
        const auto from =
            capture_.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row) * rowLength);
        const auto to =
            image.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height - 1 - row) * rowLength);
        std::copy_n(from, rowLength, to);
    }
    return true;
}

bool SdlBackend::SaveScreenshot(const std::filesystem::path& file, std::string& error) {
    FrameImage image;
    if (!ReadPixels(image, error)) return false;
    return screenshots_.WritePng(image, file, error);
}

std::unique_ptr<AudioBackend> SdlBackend::CreateAudioOutput() { return std::make_unique<SdlAudioOutput>(); }

}  // namespace engine
