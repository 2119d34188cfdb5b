// UI costs over a screen of 500 UI objects: one hit test per pointer event, the draw list a
// backend asks for each frame, and whole frames of the event system under a moving pointer.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kColumns = 25;
constexpr int kRows = 20;

// 20 rows of 25 images (40 px, overlapping a little in y) over a 1280 x 720 screen; every
// fifth a button with a label, every fifth after it an event trigger with a listener, the way a
// busy HUD or menu is built.
struct Screen {
    Screen() {
        auto* canvas = GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        for (int row = 0; row < kRows; ++row) {
            GameObject* line = GameObject::Create("Row");
            line->transform()->SetParent(canvas->transform(), false);
            for (int column = 0; column < kColumns; ++column) {
                GameObject* cell = GameObject::Create("Cell");
                cell->transform()->SetParent(line->transform(), false);
                cell->transform()->position(Vector3(25.0f + 50.0f * column, 20.0f + 35.0f * row, 0.0f));
                cell->AddComponent<engine::Image>()->size = Vector2(40.0f, 40.0f);
                if (column % 5 == 0) {
                    cell->AddComponent<engine::Button>()->onClick.AddListener([this] { ++clicks; });
                } else if (column % 5 == 1) {
                    cell->AddComponent<engine::EventTrigger>()
                        ->AddEntry(engine::EventTriggerType::PointerEnter)
                        .callback.AddListener([this](const engine::PointerEventData&) { ++enters; });
                }
            }
        }
        world.Tick(kFrame);
    }

    // Points that walk across the screen, over cells, gaps and the empty top strip.
    static Vector2 PointAt(int64_t step) {
        return Vector2(static_cast<float>((step * 37) % 1280), static_cast<float>((step * 23) % 720));
    }

    engine::World world;
    int64_t clicks = 0;
    int64_t enters = 0;
};

// What one pointer event costs to hit-test: a front-to-back walk of this frame's targets.
void BM_HitTestPerPointerEvent(benchmark::State& state) {
    Screen screen;
    engine::UiSystem& ui = (screen.world).GetOrAddSystem<engine::UiSystem>();
    int64_t step = 0;
    int64_t hits = 0;
    bench::AllocationMeter meter;
    for (auto _ : state) {
        GameObject* hit = ui.Raycast(Screen::PointAt(step++));
        hits += hit != nullptr;
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs/event"] = meter.PerItem(state.iterations());
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HitTestPerPointerEvent);

// The worst case: a point over nothing, so every target is tested.
void BM_HitTestMiss(benchmark::State& state) {
    Screen screen;
    engine::UiSystem& ui = (screen.world).GetOrAddSystem<engine::UiSystem>();
    bench::AllocationMeter meter;
    for (auto _ : state) benchmark::DoNotOptimize(ui.Raycast(Vector2(640.0f, 715.0f)));
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs/event"] = meter.PerItem(state.iterations());
}
BENCHMARK(BM_HitTestMiss);

// Collecting this frame's targets: the walk over the canvas that each frame start makes.
void BM_CollectHitTargets(benchmark::State& state) {
    Screen screen;
    engine::UiSystem& ui = (screen.world).GetOrAddSystem<engine::UiSystem>();
    bench::AllocationMeter meter;
    for (auto _ : state) ui.RefreshHitTargets();
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
    state.counters["allocs/frame"] = meter.PerItem(state.iterations());
}
BENCHMARK(BM_CollectHitTargets);

// The list a drawing backend asks for once a frame.
void BM_CollectDrawItems(benchmark::State& state) {
    Screen screen;
    engine::UiSystem& ui = (screen.world).GetOrAddSystem<engine::UiSystem>();
    std::vector<engine::UiDrawItem> items;
    ui.CollectDrawItems(items);
    bench::AllocationMeter meter;
    for (auto _ : state) {
        ui.CollectDrawItems(items);
        benchmark::DoNotOptimize(items.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
    state.counters["allocs/frame"] = meter.PerItem(state.iterations());
}
BENCHMARK(BM_CollectDrawItems);

// Whole frames with the mouse moving every frame (entering and leaving cells), and with it
// pressed and released every 10th frame, against the same world with the mouse at rest.
void BM_EventSystemFrame(benchmark::State& state) {
    const bool moving = state.range(0) != 0;
    Screen screen;
    engine::InputSystem& input = engine::World::Current().GetOrAddSystem<engine::InputSystem>();
    int64_t frame = 0;
    for (int i = 0; i < 100; ++i) {  // warm-up: queues and hover lists reach their size
        input.MoveMouse(Screen::PointAt(frame++));
        screen.world.Tick(kFrame);
    }
    bench::AllocationMeter meter;
    for (auto _ : state) {
        if (moving) {
            input.MoveMouse(Screen::PointAt(frame));
            if (frame % 10 == 0) input.PressMouse(0);
            if (frame % 10 == 1) input.ReleaseMouse(0);
        }
        ++frame;
        screen.world.Tick(kFrame);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs/frame"] = meter.PerItem(state.iterations());
    state.counters["enters/frame"] = static_cast<double>(screen.enters) / static_cast<double>(frame);
}
BENCHMARK(BM_EventSystemFrame)->ArgName("moving")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
