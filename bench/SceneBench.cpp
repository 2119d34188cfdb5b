// Content costs: loading a large scene file and copying a prefab.
#include <benchmark/benchmark.h>

#include <fmt/core.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/reflection/Reflector.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneLoader.h"

namespace {

using engine::GameObject;
using engine::Ref;

class Health : public engine::Behaviour {
public:
    float current = 100.0f;
    float maximum = 100.0f;
    int32_t armour = 0;
    void Reflect(engine::Reflector& r) {
        r.Field("current", current);
        r.Field("maximum", maximum);
        r.Field("armour", armour);
    }
};

class Follower : public engine::Behaviour {
public:
    Ref<GameObject> target;
    engine::Vector3 offset;
    float speed = 1.0f;
    void Reflect(engine::Reflector& r) {
        r.Field("target", target);
        r.Field("offset", offset);
        r.Field("speed", speed);
    }
    void Awake() override { ++awakened; }
    int awakened = 0;
};

class Tagline : public engine::Behaviour {
public:
    std::string text;
    std::vector<int32_t> values;
    void Reflect(engine::Reflector& r) {
        r.Field("text", text);
        r.Field("values", values);
    }
};

void Register() {
    auto& registry = engine::TypeRegistry::Global();
    registry.RegisterComponent<Health>("BenchHealth");
    registry.RegisterComponent<Follower>("BenchFollower");
    registry.RegisterComponent<Tagline>("BenchTagline");
}

// Objects in groups of ten: a group root and nine children that follow their neighbour.
std::string GenerateScene(int objects) {
    std::string text = "{\"format\": 1, \"objects\": [\n";
    for (int id = 1; id <= objects; ++id) {
        const int groupRoot = (id - 1) / 10 * 10 + 1;
        const int target = id == groupRoot ? groupRoot + 1 : id - 1;
        text += fmt::format(
            "{{\"id\": {}, \"name\": \"Object {}\", {}\"transform\": {{\"position\": [{}, 0, {}]}}, \"components\": [\n"
            "  {{\"type\": \"BenchHealth\", \"fields\": {{\"current\": 75.5, \"armour\": 3}}}},\n"
            "  {{\"type\": \"BenchFollower\", \"fields\": {{\"target\": {{\"object\": {}}}, \"offset\": [0, 1.5, -2], "
            "\"speed\": 4}}}},\n"
            "  {{\"type\": \"BenchTagline\", \"fields\": {{\"text\": \"unit {}\", \"values\": [1, 2, 3]}}}}]}}{}\n",
            id, id, id == groupRoot ? "" : fmt::format("\"parent\": {}, ", groupRoot), id % 100, id / 100,
            std::min(target, objects), id, id == objects ? "" : ",");
    }
    return text + "]}\n";
}

void BM_SceneLoad(benchmark::State& state) {
    Register();
    engine::World world;
    const int objects = static_cast<int>(state.range(0));
    const std::string text = GenerateScene(objects);
    for (auto _ : state) {
        engine::Scene* scene = world.CreateScene("bench");
        engine::ContentErrors errors;
        engine::LoadedContent loaded;
        if (!engine::LoadContentText(text, "bench", *scene, nullptr, true, loaded, errors))
            state.SkipWithError(engine::JoinErrors(errors).c_str());
        state.PauseTiming();
        world.UnloadScene(scene);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.SetItemsProcessed(state.iterations() * objects);
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_SceneLoad)->Arg(10'000)->Unit(benchmark::kMillisecond);

// A ten-object prefab whose objects refer to each other, copied a hundred times per round.
void BM_Instantiate(benchmark::State& state) {
    Register();
    engine::World world;
    engine::Scene* store = world.CreateScene("prefab");
    engine::ContentErrors errors;
    engine::LoadedContent loaded;
    if (!engine::LoadContentText(GenerateScene(10), "prefab", *store, nullptr, false, loaded, errors)) {
        state.SkipWithError(engine::JoinErrors(errors).c_str());
        return;
    }
    GameObject* prefab = loaded.roots.front();
    constexpr int kCopies = 100;
    std::vector<GameObject*> copies;
    copies.reserve(kCopies);
    for (auto _ : state) {
        for (int i = 0; i < kCopies; ++i) copies.push_back(engine::Instantiate(prefab));
        state.PauseTiming();
        for (GameObject* copy : copies) engine::Object::DestroyImmediate(copy);
        copies.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kCopies);
}
BENCHMARK(BM_Instantiate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
