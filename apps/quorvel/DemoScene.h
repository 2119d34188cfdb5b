#pragma once

#include <cstdint>
#include <string>

namespace engine {
class World;
}

namespace quorvel {

struct DemoSummary {
    int32_t frames = 0;
    double simulatedSeconds = 0.0;
    int32_t fixedSteps = 0;
    int32_t sparksSpawned = 0;
    int32_t sparksAlive = 0;
    float spinnerYaw = 0.0f;
    float orbiterX = 0.0f;
    float orbiterZ = 0.0f;
};

// A small built-in scene that exercises the frame loop: a spinning platform with an orbiting
// child, and a spawner whose sparks rise and destroy themselves after a while.
void BuildDemoScene(engine::World& world);
DemoSummary SummarizeDemo(const engine::World& world);
std::string FormatSummary(const DemoSummary& summary, double wallSeconds);

}  // namespace quorvel
