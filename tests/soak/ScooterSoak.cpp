// scooter_soak: plays the game headless for a number of simulated minutes the way a player
// would, through the UI: picks a level on the level-select screen, holds the drive button to the
// finish, waits out or clicks away the interstitial, then takes the next level, replays, goes back
// to the level select or watches a rewarded ad, in turn. The data pack saves every 10 seconds as
// it does in play. Prints the resident memory after the warm-up (the first 5 minutes, or a tenth
// of a shorter run) and at the end (now and at its peak), and fails when memory grew by more than a small margin, when
// a level was not finished in time, or when the log reports an error.
//
// Usage: scooter_soak [--minutes M] [--data-dir DIR]    (default: 5 minutes, a temporary folder)
#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/ads/LocalAdsSdk.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "game/GameTypes.h"
#include "game/ScooterSession.h"
#include "kit/KitTypes.h"

namespace fs = std::filesystem;

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr double kLevelTimeLimit = 90.0;
// Allowed growth of the resident size after the warm-up: allocator noise, not a leak.
constexpr long kAllowedGrowthKb = 8 * 1024;

// The address sanitizer keeps freed memory aside for a while to catch late uses, so resident
// size grows under it whatever the program does: there, LeakSanitizer's report at exit is the
// check instead.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryIsMeasurable = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kMemoryIsMeasurable = false;
#else
constexpr bool kMemoryIsMeasurable = true;
#endif
#else
constexpr bool kMemoryIsMeasurable = true;
#endif

// A size from /proc/self/status, in KB: "VmRSS:" (resident now) or "VmHWM:" (the peak so far).
long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = field;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::strtol(line.c_str() + key.size(), nullptr, 10);
    return 0;
}

// Presses the pointer on an object's rectangle; ReleasePointer lets go.
bool PressOn(engine::GameObject* object) {
    const auto* graphic = object && object->activeInHierarchy() ? object->GetComponent<engine::Graphic>() : nullptr;
    if (!graphic) return false;
    engine::InputSystem& input = engine::World::Current().GetOrAddSystem<engine::InputSystem>();
    input.MoveMouse(graphic->ScreenRect().center());
    input.PressMouse(0);
    return true;
}

void ReleasePointer() { engine::World::Current().GetOrAddSystem<engine::InputSystem>().ReleaseMouse(0); }

// What the player does next, decided once a frame from what the screen shows.
class Player {
public:
    explicit Player(ScooterSession& session) : session_(session) {}

    // False when something went wrong (reported on stderr).
    bool Act() {
        if (pressed_) {  // every press lasts one frame, except the drive's
            ReleasePointer();
            pressed_ = false;
            return true;
        }
        const engine::Scene* scene = engine::SceneManager::GetActiveScene();
        const std::string name = scene ? scene->name() : "";
        // A new screen's buttons hear the pointer from its second frame on, as a player's finger
        // would come: give every screen a moment before acting on it.
        if (scene != screen_) {
            screen_ = scene;
            settle_ = 2;
            riding_ = false;
        }
        if (settle_ > 0) {
            --settle_;
            return true;
        }
        if (name == "LevelSelect") return PickLevel();
        if (name != ScooterSession::kLevelsScene) return Fail("no scene to play in");
        if (FullScreenAdShowing()) return true;  // it closes by itself after a few seconds
        if (!session_.LevelFinished()) return Ride();
        if (!finishSeen_) {  // the level-finish window, too, gets its moment
            finishSeen_ = true;
            return true;
        }
        return AfterFinish();
    }

    int levelsFinished() const { return finished_; }

private:
    bool Fail(const std::string& why) {
        std::fprintf(stderr, "scooter_soak: %s\n", why.c_str());
        return false;
    }

    bool FullScreenAdShowing() const {
        auto* local =
            dynamic_cast<engine::ads::LocalAdsSdk*>(&engine::World::Current().GetOrAddSystem<engine::ads::AdsSdk>());
        return local && local->fullScreenAd().has_value();
    }

    bool PickLevel() {
        engine::GameObject* buttons = engine::GameObject::Find("Level Buttons");
        if (!buttons || buttons->transform()->childCount() == 0) return Fail("no level buttons");
        const std::size_t count = buttons->transform()->childCount();
        pressed_ = PressOn(buttons->transform()->GetChild(static_cast<std::size_t>(picks_++) % count)->gameObject());
        return true;
    }

    bool Ride() {
        finishSeen_ = false;
        if (!riding_) {
            riding_ = PressOn(engine::GameObject::Find(ScooterSession::kDriveButtonName));
            rideStartedAt_ = session_.world().time().time;
        }
        if (session_.world().time().time - rideStartedAt_ > kLevelTimeLimit)
            return Fail("a level was not finished in time");
        return true;
    }

    bool AfterFinish() {
        if (riding_) {
            ReleasePointer();
            riding_ = false;
            ++finished_;
            return true;
        }
        static const char* const kChoices[] = {"Next Level Button", "Replay Button", "Rewarded Ad Button",
                                               "Next Level Button", "Level Select Button"};
        const char* choice = kChoices[choice_++ % (sizeof kChoices / sizeof *kChoices)];
        pressed_ = PressOn(engine::GameObject::Find(choice));
        if (!pressed_) return Fail(std::string("no ") + choice + " on the level-finish window");
        return true;
    }

    ScooterSession& session_;
    const engine::Scene* screen_ = nullptr;  // a reloaded level is a new scene
    int settle_ = 0;
    bool finishSeen_ = false;
    bool pressed_ = false;
    bool riding_ = false;
    double rideStartedAt_ = 0.0;
    int picks_ = 0;
    int choice_ = 0;
    int finished_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    constexpr const char* kUsage = "usage: scooter_soak [--minutes M] [--data-dir DIR]\n";
    double minutes = 5.0;
    fs::path dataFolder;
    // Options come in pairs; anything else (--help, a lone option) gets the usage, and no soak.
    for (int i = 1; i < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            std::printf("%s", kUsage);
            return 0;
        }
        if (i + 1 >= argc || (option != "--minutes" && option != "--data-dir")) {
            std::fprintf(stderr, "%s", kUsage);
            return 2;
        }
        if (option == "--minutes")
            minutes = std::strtod(argv[i + 1], nullptr);
        else
            dataFolder = argv[i + 1];
    }
    if (!(minutes > 0.0) || !std::isfinite(minutes)) {
        std::fprintf(stderr, "scooter_soak: --minutes must be a number above 0\n");
        return 2;
    }
    const bool ownFolder = dataFolder.empty();
    if (ownFolder) dataFolder = fs::temp_directory_path() / ("quorvel-soak-" + std::to_string(::getpid()));

    int errors = 0;
    engine::Log::SetSink([&errors](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Error) {
            ++errors;
            std::fprintf(stderr, "error: %s\n", line.text.c_str());
        }
    });
    engine::RegisterEngineTypes(engine::TypeRegistry::Global());
    QuorvelGameKit::RegisterKitTypes(engine::TypeRegistry::Global());
    RegisterGameTypes(engine::TypeRegistry::Global());

    int status = 0;
    {
        ScooterSession::Options options;
        options.assets = fs::path(QUORVEL_SOURCE_DIR) / "assets";
        options.dataFolder = dataFolder;
        std::string error;
        std::unique_ptr<ScooterSession> session = ScooterSession::Start(options, error);
        if (!session) {
            std::fprintf(stderr, "scooter_soak: %s", error.c_str());
            return 1;
        }
        Player player(*session);
        const double end = minutes * 60.0;
        const double warmUp = std::min(300.0, end / 10.0);
        long warmKb = 0, warmPeakKb = 0;
        while (session->world().time().time < end) {
            session->Tick(kFrameTime);
            session->world().Validate();
            if (!player.Act()) {
                status = 1;
                break;
            }
            if (warmKb == 0 && session->world().time().time >= warmUp) {
                warmKb = StatusKb("VmRSS:");
                warmPeakKb = StatusKb("VmHWM:");
            }
        }
        const long endKb = StatusKb("VmRSS:");
        std::printf(
            "%.0f simulated minutes, %d levels finished; after the warm-up (%.1f min): resident %ld KB, peak %ld KB;"
            " at the end: resident %ld KB, peak %ld KB\n",
            session->world().time().time / 60.0, player.levelsFinished(), warmUp / 60.0, warmKb, warmPeakKb, endKb,
            StatusKb("VmHWM:"));
        if (kMemoryIsMeasurable && endKb - warmKb > kAllowedGrowthKb) {
            std::fprintf(stderr, "scooter_soak: memory grew by %ld KB after the warm-up\n", endKb - warmKb);
            status = 1;
        }
        if (player.levelsFinished() == 0) status = 1;
    }
    if (errors > 0) status = 1;
    if (ownFolder) {
        std::error_code code;
        fs::remove_all(dataFolder, code);
    }
    return status;
}
