// The frame cost of the kit's action-component base. Every CommenEvents is in the per-frame list
// whether or not a flag asks for its frame moment, so a scene of characters that each carry an
// action pays a call per action per frame. One iteration is one frame (World::Tick) over 1,000
// objects in one of three scenes:
//   bare       each object with three components that have no moments (the frame's floor);
//   characters each object an Enemy with a HealthBar (facing the main camera every frame);
//   actions    the same characters, each also with an action derived from CommenEvents that
//              registers a trivial piece of work in AfterAwake and ticks no flag;
//   bare actions each object an Enemy with only the action: no health bar.
// The price of one CommenEvents is (actions - characters) / 1,000, and without the health bars'
// own cost around it (bare actions - bare) / 1,000: an Enemy has no per-frame moment.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "AllocationCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/rendering/Camera.h"
#include "kit/characters/Enemy.h"
#include "kit/characters/HealthBar.h"
#include "kit/events/CommenEvents.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kObjects = 1000;

class Bare : public engine::Behaviour {
public:
    int value = 0;
};

// An action in the usual shape, with its work on _OnAllAction; no flag is set, so it never runs.
class TrivialAction : public QuorvelGameKit::CommenEvents {
public:
    void AfterAwake() override {
        _OnAllAction += [this] { ++runs; };
    }
    int64_t runs = 0;
};

enum class Scene { Bare = 0, Characters = 1, Actions = 2, BareActions = 3 };

void Populate(engine::World& world, Scene scene) {
    engine::GameObject* camera = world.CreateGameObject("Main Camera");
    camera->tag("MainCamera");
    camera->AddComponent<engine::Camera>();
    for (int i = 0; i < kObjects; ++i) {
        engine::GameObject* object = world.CreateGameObject("Character");
        object->transform()->position({static_cast<float>(i % 40), 0.0f, 10.0f + static_cast<float>(i / 40)});
        if (scene == Scene::Bare) {
            object->AddComponent<Bare>();
            object->AddComponent<Bare>();
            object->AddComponent<Bare>();
            continue;
        }
        object->AddComponent<QuorvelGameKit::Enemy>();
        if (scene != Scene::BareActions) object->AddComponent<HealthBar>();
        if (scene != Scene::Characters) object->AddComponent<TrivialAction>();
    }
    world.Tick(kFrame);  // everything has started
}

void BM_CharacterFrame(benchmark::State& state) {
    engine::World world;
    Populate(world, static_cast<Scene>(state.range(0)));
    bench::AllocationMeter meter;
    for (auto _ : state) world.Tick(kFrame);
    state.counters["allocs/frame"] = meter.PerItem(state.iterations());
    state.counters["update list"] = static_cast<double>(world.FrameListSize(engine::FrameList::Update));
}
BENCHMARK(BM_CharacterFrame)->ArgName("scene")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
