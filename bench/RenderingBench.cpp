// The per-frame costs of rendering bookkeeping: which renderers the camera sees, and the order
// sprites draw in. Both run every frame, so both must stay well under a millisecond and
// allocate nothing once the lists have grown to size.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/mesh/Mesh.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Sprite.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/Texture2D.h"
#include "engine/rendering/VisibilitySystem.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/ProjectSettings.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::World;

// Spread over a square four times as wide as the default camera's view at distance 50, so
// about a quarter of the renderers are in view and the rest are culled by a side plane.
Vector3 ScatteredPosition() {
    return {engine::Random::Range(-100.0f, 100.0f), engine::Random::Range(-56.0f, 56.0f),
            engine::Random::Range(5.0f, 95.0f)};
}

void AddCamera(World& world) { world.CreateGameObject("Camera")->AddComponent<engine::Camera>(); }

// One visibility pass over `count` renderers made by `make`, timed on its own; with `moving`,
// every renderer's object is moved a little before each pass (that move is timed with it), so
// every world box is worked out again.
template <typename Make>
void RunVisibility(benchmark::State& state, Make&& make, bool moving = false) {
    World world;
    engine::Random::InitState(7);
    AddCamera(world);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) make(world, ScatteredPosition());
    engine::VisibilitySystem& system = world.GetOrAddSystem<engine::VisibilitySystem>();
    world.Tick(0.02f);  // the first pass sends the visibility moments and sizes every list
    int visible = 0;
    for (const auto& renderer : system.renderers()) visible += renderer->isVisible() ? 1 : 0;

    std::vector<engine::Transform*> moved;
    if (moving)
        for (const auto& renderer : system.renderers()) moved.push_back(renderer->transform());
    float step = 0.001f;

    bench::AllocationMeter meter;
    for (auto _ : state) {
        // Back and forth, so the objects stay where the first pass saw them.
        step = -step;
        for (engine::Transform* transform : moved) transform->position(transform->position() + Vector3(step, 0, 0));
        system.OnVisibility();
        benchmark::ClobberMemory();
    }
    state.counters["allocs/frame"] = meter.PerItem(state.iterations());
    state.counters["visible"] = visible;
    state.SetItemsProcessed(state.iterations() * count);
}

void RunMeshRendererVisibility(benchmark::State& state, bool moving) {
    engine::Mesh* cube = nullptr;
    RunVisibility(
        state,
        [&cube](World& world, const Vector3& position) {
            if (cube == nullptr) cube = engine::Mesh::Cube();
            GameObject* object = world.CreateGameObject("Cube");
            object->transform()->position(position);
            object->AddComponent<engine::MeshFilter>()->sharedMesh = cube;
            object->AddComponent<engine::MeshRenderer>();
        },
        moving);
}
void BM_MeshRendererVisibility(benchmark::State& state) { RunMeshRendererVisibility(state, false); }
void BM_MeshRendererVisibilityMoving(benchmark::State& state) { RunMeshRendererVisibility(state, true); }
BENCHMARK(BM_MeshRendererVisibility)->Arg(10'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MeshRendererVisibilityMoving)->Arg(10'000)->Unit(benchmark::kMicrosecond);

void RunSpriteRendererVisibility(benchmark::State& state, bool moving) {
    engine::Sprite* sprite = nullptr;
    RunVisibility(
        state,
        [&sprite](World& world, const Vector3& position) {
            if (sprite == nullptr)
                sprite =
                    engine::Sprite::Create(engine::Texture2D::Create("Sheet", 64, 64), engine::Rect(), {0.5f, 0.5f});
            GameObject* object = world.CreateGameObject("Sprite");
            object->transform()->position(position);
            object->AddComponent<engine::SpriteRenderer>()->sprite = sprite;
        },
        moving);
}
void BM_SpriteRendererVisibility(benchmark::State& state) { RunSpriteRendererVisibility(state, false); }
void BM_SpriteRendererVisibilityMoving(benchmark::State& state) { RunSpriteRendererVisibility(state, true); }
BENCHMARK(BM_SpriteRendererVisibility)->Arg(10'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpriteRendererVisibilityMoving)->Arg(10'000)->Unit(benchmark::kMicrosecond);

// Sprites spread over four sorting layers (one unlisted) and a handful of orders, so the sort
// sees many ties.
void BM_SpritesInDrawOrder(benchmark::State& state) {
    World world;
    engine::Random::InitState(11);
    auto assets = std::make_unique<engine::AssetDatabase>(std::filesystem::temp_directory_path());
    engine::ProjectSettings settings;
    settings.sortingLayers = {"Background", "Default", "Characters", "Foreground"};
    assets->settings(settings);
    world.AddSystem(std::move(assets));

    const char* layers[] = {"Background", "Default", "Characters", "Foreground", "Effects"};
    engine::Sprite* sprite =
        engine::Sprite::Create(engine::Texture2D::Create("Sheet", 64, 64), engine::Rect(), {0.5f, 0.5f});
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto* renderer = world.CreateGameObject("Sprite")->AddComponent<engine::SpriteRenderer>();
        renderer->sprite = sprite;
        renderer->sortingLayerName = layers[engine::Random::Range(0, 5)];
        renderer->sortingOrder = engine::Random::Range(-3, 4);
    }
    engine::VisibilitySystem& system = world.GetOrAddSystem<engine::VisibilitySystem>();
    std::vector<engine::SpriteRenderer*> order;
    system.SpritesInDrawOrder(order);

    bench::AllocationMeter meter;
    for (auto _ : state) {
        system.SpritesInDrawOrder(order);
        benchmark::DoNotOptimize(order.data());
    }
    state.counters["allocs/frame"] = meter.PerItem(state.iterations());
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SpritesInDrawOrder)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
