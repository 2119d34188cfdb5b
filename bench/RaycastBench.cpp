// 3D ray casts: 1,000 rays a frame straight down and slanted onto a scene of boxes, spheres and
// capsules of sizes from 1 to 1,000 units on a floor 1,000 units wide, the way ground probes and
// line-of-sight checks cast them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics3d/BoxCollider3D.h"
#include "engine/physics3d/CapsuleCollider3D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/SphereCollider3D.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// One benchmark iteration casts this many rays, so the reported time is for the whole batch and
// the counters divide by it for figures per ray.
constexpr int kRays = 1000;

// The fixed seed gives the same scene and rays on every run, so timings can be compared.
struct Lcg {
    uint32_t state = 12345;
    float Next() {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, so the result stays below 1; the first call gives
        // 342300 / 2^24, about 0.0204.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

void BuildScene() {
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->position(Vector3(0, -0.5f, 0));
    floor->AddComponent<engine::BoxCollider3D>()->size = Vector3(1000, 1, 1000);
    Lcg random;
    for (int i = 0; i < 300; ++i) {
        GameObject* object = GameObject::Create("Shape");
        const float size = 1.0f + 20.0f * random.Next();
        // Centres stay within 450 of the middle, so even the largest shape, just under 21 wide,
        // lies over the floor.
        object->transform()->position(Vector3((random.Next() - 0.5f) * 900.0f, size, (random.Next() - 0.5f) * 900.0f));
        if (i % 3 == 0) {
            object->AddComponent<engine::BoxCollider3D>()->size = Vector3(size, size, size);
        } else if (i % 3 == 1) {
            object->AddComponent<engine::SphereCollider3D>()->radius = size / 2.0f;
        } else {
            auto* capsule = object->AddComponent<engine::CapsuleCollider3D>();
            capsule->radius = size / 4.0f;
            capsule->height = size;
        }
    }
}

void BM_Raycasts(benchmark::State& state) {
    engine::World world;
    BuildScene();
    // One tick before the loop keeps the first step over the new colliders out of the timing.
    world.Tick(0.02f);
    // Declared outside the loop, so each iteration carries on the sequence with new rays.
    Lcg random;
    int64_t hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < kRays; ++i) {
            const Vector3 origin((random.Next() - 0.5f) * 990.0f, 30.0f, (random.Next() - 0.5f) * 990.0f);
            // The slanted ray drifts 6 units in x while falling 30, so one starting beyond x = 494
            // can pass the floor's edge at 500 and miss.
            const Vector3 direction = i % 2 == 0 ? Vector3::down() : Vector3(0.2f, -1.0f, 0.1f);
            engine::RaycastHit3D hit;
            hits += engine::Physics3D::Raycast(origin, direction, hit) ? 1 : 0;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRays);
    // Rate and invert together give seconds per ray, which the library prints with an SI prefix.
    state.counters["ns/ray"] = benchmark::Counter(static_cast<double>(state.iterations() * kRays),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations() * kRays);
}
BENCHMARK(BM_Raycasts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
