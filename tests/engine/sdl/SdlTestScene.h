/*
 * Gives each test its own world, camera and backend, and the helpers to fill the world and look at
 * the picture. A test makes objects, calls Frame() to tick the world and read the pixels back,
 * then hands that image to PixelOf() with a world point. PixelOf() projects through the fixture's
 * camera as it stands at that moment, so the camera must not move between the two calls. Images
 * and screen points share a bottom-left origin. Screen and Application keep state outside the
 * fixture, so both are reset before and after a test.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestContext.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color32.h"
#include "engine/mesh/Mesh.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Screen.h"
#include "engine/rendering/Sprite.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/Texture2D.h"
#include "engine/sdl/FrameImage.h"
#include "engine/sdl/SdlBackend.h"

namespace engine::testing {

// A world drawn by the software renderer on a small hidden drawing area (the tests run with
// SDL's dummy video driver), with a black background (the backend's and the camera's) and a
// camera at z = -10 looking along +Z.
class SdlTestScene : public ::testing::Test {
protected:
    static constexpr int32_t kWidth = 320;
    static constexpr int32_t kHeight = 240;

    void SetUp() override {
        Screen::Reset();
        Application::Reset();
        // Set after the reset and before the backend is made, so that the drawing area is 320 x
        // 240 from the first frame.
        Screen::SetResolution(kWidth, kHeight, false);
        SdlBackendSettings settings;
        settings.window.headless = true;
        settings.window.renderer = RendererChoice::Software;
        settings.background = Color::black();
        std::string error;
        backend = SdlBackend::Create(settings, error);
        // A fatal failure here leaves SetUp, and gtest then skips the test's body.
        ASSERT_TRUE(backend) << error;
        backend->Attach(context.world());
        GameObject* object = GameObject::Create("Camera");
        object->tag("MainCamera");
        object->transform()->position({0.0f, 0.0f, -10.0f});
        camera = object->AddComponent<Camera>();
        camera->backgroundColor = Color::black();
    }

    void TearDown() override {
        // The backend goes first, while the world it is attached to still exists and before the
        // screen state is reset.
        backend.reset();
        Screen::Reset();
        Application::Reset();
    }

    // Runs one frame and reads it back.
    FrameImage Frame() {
        context.Tick();
        FrameImage image;
        std::string error;
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failed read is
        // recorded and the test carries on.
        EXPECT_TRUE(backend->ReadPixels(image, error)) << error;
        return image;
    }

    Color32 PixelOf(const FrameImage& image, const Vector3& world) const {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        // The cast drops the fraction, so the pixel is the one containing the projected point:
        // (160.7, 120.2) reads pixel (160, 120).
        const auto x = static_cast<int32_t>(screen.x), y = static_cast<int32_t>(screen.y);
        if (!image.Contains(x, y)) {
            // A point off screen fails the test and yields a default colour instead of reading
            // outside the image.
            ADD_FAILURE() << "(" << world.x << ", " << world.y << ", " << world.z << ") is off screen";
            return {};
        }
        return image.At(x, y);
    }

    MeshRenderer* MakeMesh(Mesh* mesh, const Vector3& position, Color color, const char* name = "Mesh") {
        GameObject* object = GameObject::Create(name);
        object->transform()->position(position);
        object->AddComponent<MeshFilter>()->sharedMesh = mesh;
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->sharedMaterial(Material::Create(name, color));
        return renderer;
    }

    static Texture2D* SolidTexture(Color color, int32_t width = 4, int32_t height = 4) {
        Texture2D* texture = Texture2D::Create("Solid", width, height);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) texture->SetPixel(x, y, color);
        texture->filterMode(FilterMode::Point);
        // Apply follows the last SetPixel, since it is what makes the backend take up changed
        // pixels.
        texture->Apply();
        return texture;
    }

    // A sprite one unit square (at 100 pixels per unit) centred on its object.
    SpriteRenderer* MakeSprite(Texture2D* texture, const Vector3& position, int32_t order = 0,
                               const char* layer = "Default") {
        GameObject* object = GameObject::Create("Sprite");
        object->transform()->position(position);
        auto* renderer = object->AddComponent<SpriteRenderer>();
        // The texture's width serves as pixels per unit, so the sprite is one unit wide whatever
        // its texture, and height / width units high: 4 x 4 gives 1 x 1, but 2 x 1 gives 1 x 0.5.
        const float pixels = static_cast<float>(texture->width());
        renderer->sprite = Sprite::Create(texture, Rect(0, 0, pixels, static_cast<float>(texture->height())),
                                          Vector2(0.5f, 0.5f), pixels);
        renderer->sortingOrder = order;
        renderer->sortingLayerName = layer;
        return renderer;
    }

    // Declared before the backend and so destroyed after it: the world outlives what is attached
    // to it.
    TestContext context;
    std::unique_ptr<SdlBackend> backend;
    Camera* camera = nullptr;
};

// Channels within `tolerance` of each other; alpha is ignored.
inline bool Near(Color32 actual, Color32 expected, int tolerance = 8) {
    // The limit itself still counts as close: with a tolerance of 8, 120 matches 128 and 119 does
    // not.
    const auto close = [tolerance](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
    return close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b);
}

inline std::string Describe(Color32 c) {
    // to_string writes the channels as numbers; a byte-sized channel streamed by itself would
    // print as a character.
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

}  // namespace engine::testing
