#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "DemoScene.h"
#include "engine/core/World.h"

namespace {

constexpr const char* kUsage =
    "usage: quorvel demo [--frames N] [--fixed-dt SECONDS]\n"
    "  demo   run the built-in demo scene headless and print a summary\n";

int UsageError(const std::string& message) {
    std::fprintf(stderr, "quorvel: %s\n%s", message.c_str(), kUsage);
    return 2;
}

bool ParseNumber(std::string_view text, double& out) {
    std::string copy(text);
    char* end = nullptr;
    out = std::strtod(copy.c_str(), &end);
    return !copy.empty() && end == copy.c_str() + copy.size();
}

int RunDemo(int frames, float frameTime) {
    engine::World world;
    quorvel::BuildDemoScene(world);
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) world.Tick(frameTime);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%s\n", quorvel::FormatSummary(quorvel::SummarizeDemo(world), wall).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return UsageError("missing command");
    const std::string_view command = argv[1];
    if (command == "--help" || command == "-h") {
        std::printf("%s", kUsage);
        return 0;
    }
    if (command != "demo") return UsageError("unknown command '" + std::string(command) + "'");

    int frames = 600;
    float frameTime = 1.0f / 60.0f;
    for (int i = 2; i < argc; ++i) {
        const std::string_view flag = argv[i];
        double value = 0;
        if ((flag == "--frames" || flag == "--fixed-dt") && i + 1 < argc) {
            if (!ParseNumber(argv[++i], value) || value <= 0) return UsageError("bad value for " + std::string(flag));
            if (flag == "--frames")
                frames = static_cast<int>(value);
            else
                frameTime = static_cast<float>(value);
        } else {
            return UsageError("unknown option '" + std::string(flag) + "'");
        }
    }
    return RunDemo(frames, frameTime);
}
