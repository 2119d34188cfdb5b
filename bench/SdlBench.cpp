// The cost of drawing one frame through the SDL backend, headless (SDL's offscreen video
// driver) at 1280x720: about 20,000 mesh triangles facing the camera, 500 sprites in two sorting
// layers and 50 UI texts; and, on its own, a screen of sliced UI panels. Timed with each renderer
// SDL offers here: the accelerated one (OpenGL, on Mesa's llvmpipe without a GPU) and the
// software one. Each iteration is a whole world frame (which draws) plus the wait until the
// renderer has finished it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/mesh/Mesh.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Screen.h"
#include "engine/rendering/Sprite.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/Texture2D.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Random;
using engine::Vector3;
using engine::World;

engine::Texture2D* Disc(World& world, Color color) {
    engine::Texture2D* texture = engine::Texture2D::Create("Disc", 64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float dx = static_cast<float>(x) - 31.5f, dy = static_cast<float>(y) - 31.5f;
            texture->SetPixel(x, y, dx * dx + dy * dy < 31.0f * 31.0f ? color : Color::clear());
        }
    texture->Apply();
    (void)world;
    return texture;
}

// The camera looks at a hillside of small quads (an 82 x 82 grid, 13,448 triangles, all facing
// it) with twelve spheres in front (each 1,680 triangles, about half facing the camera): some
// 20,000 triangles drawn. Then 500 sprites scattered over the view, one picture per sorting
// layer as sprite sheets tend to be, and 50 texts over everything.
void BuildScene(World& world) {
    Random::InitState(11);
    auto assets = std::make_unique<engine::AssetDatabase>(".");
    engine::ProjectSettings settings;
    settings.sortingLayers = {"Default", "Front"};
    assets->settings(settings);
    world.AddSystem(std::move(assets));
    GameObject* cameraObject = world.CreateGameObject("Camera");
    cameraObject->transform()->position({0.0f, 0.0f, -12.0f});
    cameraObject->AddComponent<engine::Camera>();

    GameObject* hill = world.CreateGameObject("Hill");
    hill->transform()->position({0.0f, 0.0f, 6.0f});
    hill->transform()->eulerAngles({-80.0f, 0.0f, 0.0f});
    hill->AddComponent<engine::MeshFilter>()->sharedMesh = engine::Mesh::Plane(26.0f, 82);
    hill->AddComponent<engine::MeshRenderer>()->sharedMaterial(
        engine::Material::Create("Hill", Color(0.3f, 0.6f, 0.35f)));

    engine::Mesh* sphere = engine::Mesh::Sphere(0.5f, 42);
    engine::Material* clay = engine::Material::Create("Clay", Color(1.0f, 0.5f, 0.25f));
    for (int i = 0; i < 12; ++i) {
        GameObject* ball = world.CreateGameObject("Ball");
        ball->transform()->position({-7.5f + 3.0f * static_cast<float>(i % 6), i < 6 ? 2.0f : -2.0f, 0.0f});
        ball->transform()->localScale({2.4f, 2.4f, 2.4f});
        ball->AddComponent<engine::MeshFilter>()->sharedMesh = sphere;
        ball->AddComponent<engine::MeshRenderer>()->sharedMaterial(clay);
    }

    engine::Sprite* sprites[2] = {
        engine::Sprite::Create(Disc(world, Color(1.0f, 0.9f, 0.3f)), engine::Rect(), {0.5f, 0.5f}, 100.0f),
        engine::Sprite::Create(Disc(world, Color(0.5f, 0.8f, 1.0f)), engine::Rect(), {0.5f, 0.5f}, 100.0f)};
    for (int i = 0; i < 500; ++i) {
        GameObject* object = world.CreateGameObject("Sprite");
        object->transform()->position({Random::Range(-10.0f, 10.0f), Random::Range(-5.5f, 5.5f), -2.0f});
        object->transform()->localScale({0.9f, 0.9f, 1.0f});
        auto* renderer = object->AddComponent<engine::SpriteRenderer>();
        renderer->sprite = sprites[i % 2];
        renderer->sortingLayerName = i % 2 == 0 ? "Default" : "Front";
        renderer->sortingOrder = Random::Range(0, 10);
    }

    GameObject* canvas = world.CreateGameObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    for (int i = 0; i < 50; ++i) {
        GameObject* object = world.CreateGameObject("Text");
        object->transform()->SetParent(canvas->transform());
        object->transform()->position(
            {130.0f + 250.0f * static_cast<float>(i % 5), 30.0f + 68.0f * static_cast<float>(i / 5), 0.0f});
        auto* text = object->AddComponent<engine::Text>();
        text->size = {240.0f, 40.0f};
        text->fontSize = 24;
        text->color = Color::white();
        text->text = "Score " + std::to_string(1000 + i * 37) + " pts";
    }
}

void BM_SdlFrame(benchmark::State& state) {
    const bool software = state.range(0) == 1;
    engine::Screen::SetResolution(1280, 720, false);
    World world;
    BuildScene(world);
    std::unique_ptr<engine::SdlBackend> backend = bench::OpenHeadlessBackend(state, software);
    if (!backend) return;
    backend->Attach(world);
    // The first frames upload textures, render glyphs and grow every buffer to size.
    for (int i = 0; i < 3; ++i) {
        world.Tick(1.0f / 60.0f);
        backend->Finish();
        backend->Present();
    }
    bench::AllocationMeter meter;
    for (auto _ : state) {
        world.Tick(1.0f / 60.0f);
        backend->Finish();
        backend->Present();
    }
    // Read before the counters map grows its own nodes.
    const double allocations = meter.PerItem(state.iterations());
    const engine::SdlFrameStats& stats = backend->lastFrame();
    state.SetItemsProcessed(state.iterations());  // frames
    state.counters["allocs/frame"] = allocations;
    state.counters["triangles"] = static_cast<double>(stats.meshTriangles);
    state.counters["sprites"] = static_cast<double>(stats.sprites);
    state.counters["glyphs"] = static_cast<double>(stats.glyphs);
    state.counters["drawCalls"] = static_cast<double>(stats.drawCalls);
    state.SetLabel(backend->window().rendererName());
    engine::Screen::Reset();
}
BENCHMARK(BM_SdlFrame)->ArgName("software")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// 200 sliced panels (nine pieces each) of a 48x48 picture with a 12-pixel border, in 20 columns
// and 10 rows of growing sizes over the screen.
void BuildPanels(World& world) {
    engine::Texture2D* picture = engine::Texture2D::Create("Panel", 48, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            const bool rim = x < 3 || y < 3 || x >= 45 || y >= 45;
            picture->SetPixel(x, y, rim ? Color(0.7f, 0.7f, 0.7f) : Color::white());
        }
    picture->Apply();
    engine::Sprite* panel = engine::Sprite::Create(picture, engine::Rect(), {0.5f, 0.5f}, 100.0f);
    panel->border({12.0f, 12.0f, 12.0f, 12.0f});
    GameObject* canvas = world.CreateGameObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    for (int i = 0; i < 200; ++i) {
        GameObject* object = world.CreateGameObject("Panel");
        object->transform()->SetParent(canvas->transform());
        object->transform()->position(
            {32.0f + 64.0f * static_cast<float>(i % 20), 36.0f + 72.0f * static_cast<float>(i / 20), 0.0f});
        auto* image = object->AddComponent<engine::Image>();
        image->sprite = panel;
        image->type = engine::Image::Type::Sliced;
        image->size = {30.0f + 3.0f * static_cast<float>(i % 10), 30.0f + 4.0f * static_cast<float>(i % 10)};
        image->color = Color(0.3f + 0.003f * static_cast<float>(i), 0.6f, 0.9f);
    }
}

void BM_SdlSlicedPanels(benchmark::State& state) {
    const bool software = state.range(0) == 1;
    engine::Screen::SetResolution(1280, 720, false);
    World world;
    BuildPanels(world);
    std::unique_ptr<engine::SdlBackend> backend = bench::OpenHeadlessBackend(state, software);
    if (!backend) return;
    backend->Attach(world);
    // The texture uploads and the buffers grow to size; OpenGL on llvmpipe keeps allocating for
    // some frames more (a fixed hundred or so, for simple images as much as for sliced ones).
    for (int i = 0; i < 30; ++i) {
        world.Tick(1.0f / 60.0f);
        backend->Finish();
        backend->Present();
    }
    bench::AllocationMeter meter;
    for (auto _ : state) {
        world.Tick(1.0f / 60.0f);
        backend->Finish();
        backend->Present();
    }
    const double allocations = meter.PerItem(state.iterations());
    state.SetItemsProcessed(state.iterations());  // frames
    state.counters["allocs/frame"] = allocations;
    state.counters["drawCalls"] = static_cast<double>(backend->lastFrame().drawCalls);
    state.SetLabel(backend->window().rendererName());
    engine::Screen::Reset();
}
BENCHMARK(BM_SdlSlicedPanels)->ArgName("software")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // Headless: SDL's offscreen video driver unless the caller picked one.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
