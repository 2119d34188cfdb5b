// Animators advancing in the frame loop: a crowd of a thousand, with and without markers, with
// cross-fades started every frame, and showing sprite frames on their renderers; each figure also
// counts allocations per frame, which must be 0 once the crowd is playing.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/DataAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflection/Reflector.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/rendering/RenderingTypes.h"
#include "engine/rendering/Sprite.h"
#include "engine/rendering/SpriteRenderer.h"

namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::World;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kAnimators = 1000;

class StepCounter : public engine::Behaviour {
public:
    int steps = 0;
    void OnStep(std::string_view) { ++steps; }
    void Reflect(engine::Reflector& r) { r.Method("OnStep", &StepCounter::OnStep); }
};

// Idle and Run loop; Run passes two markers every 0.5 s, so at 60 frames per second a crowd of
// runners fires a marker in about one frame in fifteen each.
AnimatorController* MakeController(bool markers) {
    auto* idle = engine::DataAsset::CreateInstance<engine::AnimationClip>();
    idle->name("Idle");
    idle->length = 1.0f;
    idle->loop = true;
    auto* run = engine::DataAsset::CreateInstance<engine::AnimationClip>();
    run->name("Run");
    run->length = 0.5f;
    run->loop = true;
    if (markers) {
        run->AddEvent({0.0f, "OnStep", "left"});
        run->AddEvent({0.25f, "OnStep", "right"});
    }
    auto* controller = engine::DataAsset::CreateInstance<AnimatorController>();
    engine::AnimatorLayer layer;
    layer.name = "Base Layer";
    layer.defaultState = "Run";
    layer.states.push_back({"Idle", engine::Ref<engine::AnimationClip>(idle), 1.0f});
    layer.states.push_back({"Run", engine::Ref<engine::AnimationClip>(run), 1.0f});
    controller->layers.push_back(std::move(layer));
    controller->parameters.push_back({"Dir", 0.0f});
    return controller;
}

std::vector<Animator*> MakeCrowd(AnimatorController* controller) {
    std::vector<Animator*> animators;
    animators.reserve(kAnimators);
    for (int i = 0; i < kAnimators; ++i) {
        engine::GameObject* object = engine::GameObject::Create("Runner");
        object->AddComponent<StepCounter>();
        auto* animator = object->AddComponent<Animator>();
        animator->runtimeAnimatorController(engine::Ref<AnimatorController>(controller));
        // Spread over the clip, so that markers fire in every frame rather than all in one.
        animator->Play("Run", 0, static_cast<float>(i) / kAnimators);
        animators.push_back(animator);
    }
    return animators;
}

void Register() {
    engine::RegisterAnimationTypes(engine::TypeRegistry::Global());
    engine::TypeRegistry::Global().RegisterComponent<StepCounter>("StepCounter");
}

void BM_AnimatorsAdvance(benchmark::State& state) {
    Register();
    World world;
    const bool markers = state.range(0) != 0;
    MakeCrowd(MakeController(markers));
    for (int i = 0; i < 60; ++i) world.Tick(kFrame);  // warm-up: every buffer at its size
    const bench::AllocationMeter meter;
    for (auto _ : state) world.Tick(kFrame);
    state.SetItemsProcessed(state.iterations() * kAnimators);
    state.counters["allocs/frame"] = meter.PerItem(state.iterations());
    state.SetLabel(markers ? "with markers" : "no markers");
}
BENCHMARK(BM_AnimatorsAdvance)->Arg(0)->Arg(1);

// Every animator starts a cross-fade each frame (alternating targets) and is read back the way
// state machines do: current state's name and normalised time.
void BM_AnimatorsCrossFadeAndQuery(benchmark::State& state) {
    Register();
    World world;
    std::vector<Animator*> animators = MakeCrowd(MakeController(true));
    for (int i = 0; i < 60; ++i) world.Tick(kFrame);
    const bench::AllocationMeter meter;
    int frame = 0;
    float sum = 0.0f;
    for (auto _ : state) {
        const char* target = (frame++ / 30) % 2 == 0 ? "Idle" : "Run";
        for (Animator* animator : animators) {
            const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
            if (!info.IsName(target)) animator->CrossFade(target, 0.1f);
            animator->SetFloat("Dir", info.normalizedTime);
            sum += animator->GetFloat("Dir");
        }
        world.Tick(kFrame);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kAnimators);
    state.counters["allocs/frame"] = meter.PerItem(state.iterations());
}
BENCHMARK(BM_AnimatorsCrossFadeAndQuery);

// Adds sprite frames to a clip: `count` sprites, evenly over its length.
void AddSpriteFrames(engine::AnimationClip& clip, int count) {
    for (int i = 0; i < count; ++i) {
        engine::Sprite* sprite = engine::Sprite::Create(nullptr, {static_cast<float>(i) * 32.0f, 0.0f, 32.0f, 32.0f},
                                                        engine::Vector2(0.5f, 0.5f), 32.0f);
        clip.spriteFrames.push_back(
            {clip.length * static_cast<float>(i) / static_cast<float>(count), engine::Ref<engine::Sprite>(sprite)});
    }
}

// Every animator draws through a SpriteRenderer: Run shows 8 pictures a second (a new one every
// 7.5 frames each), Idle 2; every half second each animator cross-fades to the other state, so
// pictures change both within states and at switches. The same crowd with clips that have no
// sprite frames (argument 0) is the baseline: renderers, visibility and switching cost the same.
void BM_AnimatorsShowSpriteFrames(benchmark::State& state) {
    engine::RegisterRenderingTypes(engine::TypeRegistry::Global());
    Register();
    World world;
    const bool frames = state.range(0) != 0;
    AnimatorController* controller = MakeController(false);
    if (frames) {
        AddSpriteFrames(*controller->layers[0].states[0].clip, 2);  // Idle, 1 s
        AddSpriteFrames(*controller->layers[0].states[1].clip, 4);  // Run, 0.5 s
    }
    std::vector<Animator*> animators = MakeCrowd(controller);
    // Every renderer has a sprite from the start, so both variants draw (and test visibility) alike.
    engine::Sprite* still =
        engine::Sprite::Create(nullptr, {0.0f, 0.0f, 32.0f, 32.0f}, engine::Vector2(0.5f, 0.5f), 32.0f);
    for (Animator* animator : animators)
        animator->gameObject()->AddComponent<engine::SpriteRenderer>()->sprite = engine::Ref<engine::Sprite>(still);
    int frame = 0;
    const auto switchStates = [&] {
        const char* target = (frame++ / 30) % 2 == 0 ? "Idle" : "Run";
        for (Animator* animator : animators)
            if (!animator->GetCurrentAnimatorStateInfo(0).IsName(target)) animator->CrossFade(target, 0.1f);
    };
    for (int i = 0; i < 60; ++i) {
        switchStates();
        world.Tick(kFrame);
    }
    const bench::AllocationMeter meter;
    for (auto _ : state) {
        switchStates();
        world.Tick(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * kAnimators);
    state.counters["allocs/frame"] = meter.PerItem(state.iterations());
    // Seconds per animator and frame, printed with its prefix: "120n" is 120 ns.
    state.counters["s/animator"] =
        benchmark::Counter(kAnimators, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetLabel(frames ? "sprite frames" : "no sprite frames");
}
BENCHMARK(BM_AnimatorsShowSpriteFrames)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
