// Transform animations in the steady state: 1,000 objects, a third each with a looping
// LocalPositionAnimation, a looping LocalRotationAnimation and a LocalScaleSquashAndStretchAnimation
// whose 0.3 s pulse is started again every 0.5 s (staggered: about 11 of the 333 pulses start in
// each frame). One iteration is one frame of the world at 60 frames per second, after two seconds
// of warm-up; the figures are per frame and per animated component. Allocations are counted over
// the measured frames (operator new).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "AllocationCounter.h"
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/AnimationCurve.h"
#include "engine/reflection/TypeRegistry.h"
#include "kit/KitTypes.h"
#include "kit/motion/LocalPositionAnimation.h"
#include "kit/motion/LocalRotationAnimation.h"
#include "kit/motion/LocalScaleSquashAndStretchAnimation.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using QuorvelGameKit::LocalPositionAnimation;
using QuorvelGameKit::LocalRotationAnimation;
using QuorvelGameKit::LocalScaleSquashAndStretchAnimation;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kAnimations = 1000;
constexpr int kPulseEvery = 30;  // frames

engine::AnimationCurve Bump() {
    engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.5f, 1.0f);
    curve.AddKey(1.0f, 0.0f);
    return curve;
}

// The crowd, laid out on a grid; argument 0 leaves out the squash pulses, 1 keeps them.
class Crowd {
public:
    explicit Crowd(bool pulses) {
        const engine::AnimationCurve curve = Bump();
        for (int i = 0; i < kAnimations; ++i) {
            GameObject* object = GameObject::Create("Animated");
            object->transform()->position(Vector3(static_cast<float>(i % 40), 0.0f, static_cast<float>(i / 40)));
            const float time = 0.8f + 0.001f * static_cast<float>(i);
            switch (i % 3) {
                case 0: {
                    auto* a = object->AddComponent<LocalPositionAnimation>();
                    a->_IsLoop = true;
                    a->_Value.Constance = Vector3(0.0f, 0.5f, 0.0f);
                    a->_Time.FloatValue = time;
                    a->_Curve = curve;
                    a->Play();
                    break;
                }
                case 1: {
                    auto* a = object->AddComponent<LocalRotationAnimation>();
                    a->_Loop = true;
                    a->_Value.Constance = Vector3(0.0f, 0.0f, 30.0f);
                    a->_Time.FloatValue = time;
                    a->_Curve = curve;
                    a->Play();
                    break;
                }
                default:
                    if (pulses)
                        squashes_.push_back(object->AddComponent<LocalScaleSquashAndStretchAnimation>());
                    else
                        --animated_;
                    break;
            }
            ++animated_;
        }
    }

    // Starts the pulses due in this frame.
    void Frame() {
        for (std::size_t i = frame_ % kPulseEvery; i < squashes_.size(); i += kPulseEvery)
            squashes_[i]->SquashAndStretch();
        ++frame_;
    }
    int animated() const { return animated_; }

private:
    std::vector<LocalScaleSquashAndStretchAnimation*> squashes_;
    std::size_t frame_ = 0;
    int animated_ = 0;
};

void BM_TransformAnimations(benchmark::State& state) {
    engine::World world;
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    engine::RegisterEngineTypes(registry);
    QuorvelGameKit::RegisterKitTypes(registry);
    Crowd crowd(state.range(0) != 0);
    for (int i = 0; i < 120; ++i) {
        crowd.Frame();
        world.Tick(kFrame);
    }
    const uint64_t allocationsBefore = bench::AllocationCount();
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        crowd.Frame();
        world.Tick(kFrame);
    }
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - started;
    const uint64_t allocations = bench::AllocationCount() - allocationsBefore;
    const auto frames = static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * crowd.animated());
    state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
    state.counters["animated"] = crowd.animated();
    state.counters["ns/component"] = elapsed.count() / (frames * crowd.animated());
}
BENCHMARK(BM_TransformAnimations)->ArgName("squash_pulses")->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
