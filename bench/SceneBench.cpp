// Content costs: loading a large scene file, loading and unloading many root objects, and copying a
// prefab. The scene load is set beside its parts and its yardsticks on the same text: our parse,
// the parse of two other JSON libraries where the build found them, and building the same objects
// in code.
#include <benchmark/benchmark.h>

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <optional>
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
#include "engine/serialization/Json.h"

#include "AllocationCounter.h"

#if QUORVEL_BENCH_SIMDJSON
#include <simdjson.h>
#endif
#if QUORVEL_BENCH_RAPIDJSON
#include <rapidjson/document.h>
#endif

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

// The peak is what the heap held at most during the load beyond what it held before: the parsed
// document and the objects made, counted by the bench's operator new.
void BM_SceneLoad(benchmark::State& state) {
    Register();
    engine::World world;
    const int objects = static_cast<int>(state.range(0));
    const std::string text = GenerateScene(objects);
    uint64_t peak = 0;
    for (auto _ : state) {
        const uint64_t before = bench::LiveBytes();
        bench::ResetPeakBytes();
        engine::Scene* scene = world.CreateScene("bench");
        engine::ContentErrors errors;
        engine::LoadedContent loaded;
        if (!engine::LoadContentText(text, "bench", *scene, nullptr, true, loaded, errors))
            state.SkipWithError(engine::JoinErrors(errors).c_str());
        state.PauseTiming();
        peak = std::max(peak, bench::PeakBytes() - before);
        world.UnloadScene(scene);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.SetItemsProcessed(state.iterations() * objects);
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
    state.counters["peak_bytes"] = static_cast<double>(peak);
}
BENCHMARK(BM_SceneLoad)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The objects of GenerateScene built in code, with the same names, parents, positions, components
// and field values, suspended and then resumed as a load leaves them.
void BM_SceneBuild(benchmark::State& state) {
    Register();
    engine::World world;
    const int objects = static_cast<int>(state.range(0));
    std::vector<GameObject*> made(static_cast<std::size_t>(objects) + 1, nullptr);
    uint64_t peak = 0;
    for (auto _ : state) {
        const uint64_t before = bench::LiveBytes();
        bench::ResetPeakBytes();
        engine::Scene* scene = world.CreateScene("bench");
        std::vector<GameObject*> roots;
        for (int id = 1; id <= objects; ++id)
            made[id] = world.CreateSuspendedGameObject(fmt::format("Object {}", id), scene);
        for (int id = 1; id <= objects; ++id) {
            const int groupRoot = (id - 1) / 10 * 10 + 1;
            GameObject* object = made[id];
            if (id == groupRoot)
                roots.push_back(object);
            else
                object->transform()->SetParent(made[groupRoot]->transform(), false);
            object->transform()->localPosition(
                engine::Vector3(static_cast<float>(id % 100), 0.0f, static_cast<float>(id / 100)));
            auto* health = object->AddComponent<Health>();
            health->current = 75.5f;
            health->armour = 3;
            auto* follower = object->AddComponent<Follower>();
            follower->target = made[std::min(id == groupRoot ? groupRoot + 1 : id - 1, objects)];
            follower->offset = engine::Vector3(0.0f, 1.5f, -2.0f);
            follower->speed = 4.0f;
            auto* tagline = object->AddComponent<Tagline>();
            tagline->text = fmt::format("unit {}", id);
            tagline->values = {1, 2, 3};
        }
        for (GameObject* root : roots) world.Resume(root);
        state.PauseTiming();
        peak = std::max(peak, bench::PeakBytes() - before);
        world.UnloadScene(scene);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * objects);
    state.counters["peak_bytes"] = static_cast<double>(peak);
}
BENCHMARK(BM_SceneBuild)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The parse alone: our document, and where the build found them simdjson's and RapidJSON's.
void BM_SceneParse(benchmark::State& state) {
    const std::string text = GenerateScene(static_cast<int>(state.range(0)));
    uint64_t peak = 0;
    for (auto _ : state) {
        const uint64_t before = bench::LiveBytes();
        bench::ResetPeakBytes();
        engine::JsonParseError error;
        std::optional<engine::JsonValue> document = engine::ParseJson(text, error);
        if (!document) state.SkipWithError(error.message.c_str());
        benchmark::DoNotOptimize(document);
        peak = std::max(peak, bench::PeakBytes() - before);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.counters["peak_bytes"] = static_cast<double>(peak);
}
BENCHMARK(BM_SceneParse)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

#if QUORVEL_BENCH_SIMDJSON
void BM_SceneParseSimdjson(benchmark::State& state) {
    const simdjson::padded_string text(GenerateScene(static_cast<int>(state.range(0))));
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element document;
        if (parser.parse(text).get(document) != simdjson::SUCCESS) state.SkipWithError("simdjson refused the text");
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_SceneParseSimdjson)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
#endif

#if QUORVEL_BENCH_RAPIDJSON
void BM_SceneParseRapidJson(benchmark::State& state) {
    const std::string text = GenerateScene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse<rapidjson::kParseFullPrecisionFlag>(text.data(), text.size());
        if (document.HasParseError()) state.SkipWithError("RapidJSON refused the text");
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_SceneParseRapidJson)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
#endif

// Root objects with nothing but an id and a name.
std::string GenerateRoots(int objects) {
    std::string text = "{\"format\": 1, \"objects\": [\n";
    for (int id = 1; id <= objects; ++id)
        text += fmt::format("{{\"id\": {}, \"name\": \"Root {}\"}}{}\n", id, id, id == objects ? "" : ",");
    return text + "]}\n";
}

// Loads a scene file's text (parsing it, as a scene load does) and unloads the scene again; false
// with the errors when the load fails.
bool LoadAndUnload(engine::World& world, const std::string& text, std::string& error, double& loadSeconds,
                   double& unloadSeconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    engine::Scene* scene = world.CreateScene("roots");
    engine::ContentErrors errors;
    engine::LoadedContent loaded;
    const bool ok = engine::LoadContentText(text, "roots", *scene, nullptr, true, loaded, errors);
    const Clock::time_point unloading = Clock::now();
    world.UnloadScene(scene);
    const Clock::time_point end = Clock::now();
    loadSeconds += std::chrono::duration<double>(unloading - start).count();
    unloadSeconds += std::chrono::duration<double>(end - unloading).count();
    if (!ok) error = engine::JoinErrors(errors);
    return ok;
}

// A load puts every object in the scene's root list and the unload takes them out one at a time,
// so the cost of removing a sibling shows here: the time per object must not grow with the number.
// Object pools and the transform storage keep their memory after an unload, as they do in a game
// that loads one scene after another; an untimed first round fills them.
void BM_RootsLoadAndUnload(benchmark::State& state) {
    engine::World world;
    const std::string text = GenerateRoots(static_cast<int>(state.range(0)));
    std::string error;
    double loadSeconds = 0.0;
    double unloadSeconds = 0.0;
    if (!LoadAndUnload(world, text, error, loadSeconds, unloadSeconds)) {
        state.SkipWithError(error.c_str());
        return;
    }
    loadSeconds = unloadSeconds = 0.0;
    for (auto _ : state)
        if (!LoadAndUnload(world, text, error, loadSeconds, unloadSeconds)) state.SkipWithError(error.c_str());
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["load_s"] = benchmark::Counter(loadSeconds, benchmark::Counter::kAvgIterations);
    state.counters["unload_s"] = benchmark::Counter(unloadSeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RootsLoadAndUnload)->Arg(100'000)->Arg(1'000'000)->MinTime(2.0)->Unit(benchmark::kMillisecond);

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
