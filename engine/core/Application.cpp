/*
 * Answers process-wide questions by falling through sources: for the frame rate, a value set in
 * code, then the current world's settings source, then a built-in default. The code-set rate and
 * the quit flag sit in one static state that outlives any world, so they last until Reset replaces
 * it. Nothing read from the world or the environment is cached, so an answer can change when the
 * current world does.
 */
#include "engine/core/Application.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/ApplicationSettingsSource.h"
#include "engine/core/World.h"

namespace engine {

namespace {

struct ApplicationState {
    // Empty means no code has set a rate, which keeps a set 0 distinct from unset.
    std::optional<int32_t> targetFrameRate;
    bool quitting = false;
};

ApplicationState& State() {
    static ApplicationState state;
    return state;
}

const ApplicationSettingsSource* Source() {
    const World* world = World::CurrentOrNull();
    return world ? world->GetSystem<ApplicationSettingsSource>() : nullptr;
}

int32_t ProjectTargetFrameRate() {
    const ApplicationSettingsSource* source = Source();
    return source ? source->targetFrameRate() : ApplicationSettingsSource::kDefaultTargetFrameRate;
}

std::string ProductName() {
    const ApplicationSettingsSource* source = Source();
    return source ? source->productName() : ApplicationSettingsSource::kDefaultProductName;
}

std::optional<std::filesystem::path> EnvironmentPath(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset, so the caller's next choice applies.
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::filesystem::path(value);
}

}  // namespace

int32_t Application::targetFrameRate() { return State().targetFrameRate.value_or(ProjectTargetFrameRate()); }

void Application::targetFrameRate(int32_t value) { State().targetFrameRate = value; }

void Application::Quit() { State().quitting = true; }

bool Application::isQuitting() { return State().quitting; }

std::filesystem::path Application::dataFolder() {
    if (const World* world = World::CurrentOrNull(); world && !world->dataFolder().empty()) return world->dataFolder();
    if (auto overridden = EnvironmentPath("QUORVEL_DATA_DIR")) return *overridden;
    const std::string product = ProductName();
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (auto dataHome = EnvironmentPath("XDG_DATA_HOME"); dataHome && dataHome->is_absolute())
        return *dataHome / product;
    // Without HOME the result is relative to the working directory, such as ./.local/share/Quorvel
    // for the default product name.
    const std::filesystem::path home = EnvironmentPath("HOME").value_or(".");
    return home / ".local" / "share" / product;
}

void Application::Reset() { State() = ApplicationState{}; }

}  // namespace engine
