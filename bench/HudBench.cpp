// HUD texts: 100 UiTextShow components each showing its own shared float in a UI text, whole
// frames (the component's update, the UI draw list and, with a drawing backend, every text's
// layout and glyphs), once with values that change every frame and once with values that stand
// still.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "HeadlessBackend.h"
#include "engine/core/DataAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/rendering/Screen.h"
#include "engine/sdl/GlyphCache.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "kit/ui/UiTextShow.h"
#include "kit/variables/FloatVariable.h"

namespace {

using engine::GameObject;
using QuorvelGameKit::FloatVariable;
using QuorvelGameKit::UiTextShow;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kTexts = 100;

// 10 rows of 10 labels over a 1280 x 720 screen, each showing a score of four to six digits.
struct Hud {
    explicit Hud(bool shown) {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        for (int i = 0; i < kTexts; ++i) {
            GameObject* label = GameObject::Create("Score");
            label->transform()->SetParent(canvas->transform(), false);
            label->transform()->position(
                {64.0f + 128.0f * static_cast<float>(i % 10), 36.0f + 72.0f * static_cast<float>(i / 10), 0.0f});
            auto* text = label->AddComponent<engine::Text>();
            text->size = {120.0f, 40.0f};
            text->fontSize = 24;
            auto* score = engine::DataAsset::CreateInstance<FloatVariable>();
            score->Value = 1000.0f + 37.0f * static_cast<float>(i);
            text->text = "1000";
            if (!shown) continue;
            auto* show = label->AddComponent<UiTextShow>();
            show->_float.Mode = 1;
            show->_float.FloatObject = score;
            show->TextUI = text;
            scores.push_back(score);
        }
    }

    void Advance() {
        for (FloatVariable* score : scores) score->Value += 1.0f;
    }

    engine::World world;
    std::vector<FloatVariable*> scores;
};

// range(0): 1 the scores change every frame, 0 they stand still, -1 the same texts without
// UiTextShow (what the frame costs without the components); range(1): 0 no drawing backend, 1
// the accelerated renderer offscreen.
void BM_HudTexts(benchmark::State& state) {
    const bool changing = state.range(0) == 1;
    const bool drawn = state.range(1) == 1;
    engine::Screen::SetResolution(1280, 720, false);
    Hud hud(state.range(0) >= 0);
    std::unique_ptr<engine::SdlBackend> backend;
    if (drawn) {
        backend = bench::OpenHeadlessBackend(state, false);
        if (!backend) return;
        backend->Attach(hud.world);
    }
    auto frame = [&] {
        if (changing) hud.Advance();
        hud.world.Tick(kFrame);
        if (backend) {
            backend->Finish();
            backend->Present();
        }
    };
    // The first frames render the glyphs and grow every buffer to size.
    for (int i = 0; i < 5; ++i) frame();
    bench::AllocationMeter meter;
    std::size_t layouts = 0;
    for (auto _ : state) {
        frame();
        if (backend) layouts += backend->lastFrame().textLayouts;
    }
    const double allocations = meter.PerItem(state.iterations());
    state.SetItemsProcessed(state.iterations());  // frames
    state.counters["allocs/frame"] = allocations;
    state.counters["layouts/frame"] = static_cast<double>(layouts) / static_cast<double>(state.iterations());
    if (backend) state.SetLabel(backend->window().rendererName());
    engine::Screen::Reset();
}
BENCHMARK(BM_HudTexts)
    ->ArgNames({"changing", "drawn"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({-1, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({-1, 1})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// What the layout of the 100 labels costs on its own: the work a frame of changing values adds
// in the drawing backend, and a frame of still ones no longer does.
void BM_HudTextLayouts(benchmark::State& state) {
    engine::Screen::SetResolution(1280, 720, false);
    Hud hud(true);
    std::unique_ptr<engine::SdlBackend> backend = bench::OpenHeadlessBackend(state, false);
    if (!backend) return;
    hud.world.Tick(kFrame);
    engine::GlyphCache glyphs(backend->window().renderer());
    engine::GlyphCache::Face* face = glyphs.GetFace(engine::GlyphCache::DefaultFontPath(), 24);
    if (!face) return state.SkipWithError("no default font");
    std::vector<engine::Text*> texts;
    for (GameObject* root : {GameObject::Find("Canvas")})
        for (std::size_t i = 0; i < root->transform()->childCount(); ++i)
            texts.push_back(root->transform()->GetChild(i)->gameObject()->GetComponent<engine::Text>());
    engine::TextLayout layout;
    for (const engine::Text* text : texts) layout.Layout(*text, text->ScreenRect(), glyphs, *face, 720.0f);
    bench::AllocationMeter meter;
    for (auto _ : state) {
        for (const engine::Text* text : texts) {
            layout.Layout(*text, text->ScreenRect(), glyphs, *face, 720.0f);
            benchmark::DoNotOptimize(layout.placed().data());
        }
    }
    state.SetItemsProcessed(state.iterations());  // frames of 100 layouts
    state.counters["allocs/frame"] = meter.PerItem(state.iterations());
    engine::Screen::Reset();
}
BENCHMARK(BM_HudTextLayouts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
