#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/sdl/SdlBackend.h"

namespace bench {

// An SDL backend drawing offscreen with the chosen renderer, for benchmarks that time drawn
// frames; nullptr (and the benchmark skipped, saying why) when this machine cannot give one.
inline std::unique_ptr<engine::SdlBackend> OpenHeadlessBackend(benchmark::State& state, bool software) {
    engine::SdlBackendSettings settings;
    settings.window.headless = true;
    settings.window.renderer = software ? engine::RendererChoice::Software : engine::RendererChoice::Accelerated;
    std::string error;
    std::unique_ptr<engine::SdlBackend> backend = engine::SdlBackend::Create(settings, error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    if (!software && !backend->window().isAccelerated()) {
        state.SkipWithError("no accelerated renderer on this machine");
        return nullptr;
    }
    return backend;
}

}  // namespace bench
