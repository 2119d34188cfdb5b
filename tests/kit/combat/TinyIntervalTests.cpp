// Every component that repeats on an interval, given one far below a frame: a few frames fire a
// bounded number of times, and its settings check says the interval is shorter than a frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DemoComponents.h"
#include "GunTestScene.h"
#include "TestContext.h"
#include "engine/EngineTypes.h"
#include "engine/core/DueFirings.h"
#include "engine/serialization/FaultyFileOperations.h"
#include "kit/combat/AutoSpawner.h"
#include "kit/logic/ActiveAllChildsOverTime.h"
#include "kit/logic/Blink.h"
#include "kit/logic/Timer.h"
#include "kit/persistence/GameData.h"

namespace combat_testing {
namespace {

// A frame of 1/60 s holds about 167 million such intervals, so a component that tried to catch up
// on all of them would hardly finish a frame.
constexpr float kTiny = 1e-10f;
constexpr int kFrames = 6;

// Counts the activations and deactivations of its object.
class Toggles : public engine::Behaviour {
public:
    // Both directions add one, so a blink counts as a firing whether it switches its object on or
    // off.
    int count = 0;
    void OnEnable() override { ++count; }
    void OnDisable() override { ++count; }
};

// One component under test with a way to read how often it has fired. The function returns a
// running total, so callers take the difference of two readings.
struct Rig {
    engine::Behaviour* component = nullptr;
    std::function<int()> firings;
};

// One row for a repeating component. The field is spelled as the settings check prints it, and the
// bound applies to a single frame. The make function runs only when the row's turn comes, so the
// components of later rows do not exist yet during the earlier ones.
struct Case {
    const char* type;
    const char* field;
    int mostPerFrame;
    std::function<Rig()> make;
};

// The returned function holds the shared GunRig, which keeps the gun's test rig and its list of
// shots alive after this function returns.
template <typename G>
Rig AutoGun() {
    auto rig = std::make_shared<GunRig<G>>();
    rig->gun->Auto = true;
    rig->gun->ShootOutsideTheCamera = true;
    rig->gun->_FireRate = Constant(kTiny);
    return {rig->gun, [rig] { return static_cast<int>(rig->shotFrames.size()); }};
}

TEST(TinyIntervalTest, FiresABoundedNumberOfTimesAFrameAndIsNamedByTheSettingsCheck) {
    engine::RegisterEngineTypes(engine::TypeRegistry::Global());
    engine::testing::TestContext context;
    engine::FaultyFileOperations files;
    // GameData writes no counter of its own here; its saves are counted as files opened for
    // writing on this object.
    engine::FileOperations::Scope useFiles(files);
    MakePool();
    const Case cases[] = {
        {"Gun", "_FireRate", 1, [] { return AutoGun<QuorvelGameKit::Gun>(); }},
        {"GunTopdown2D", "_FireRate", 1, [] { return AutoGun<QuorvelGameKit::GunTopdown2D>(); }},
        {"AutoSpawner", "_SpawnRate", 1,
         [] {
             auto* spawner = Place("Spawner", Vector3())->AddComponent<QuorvelGameKit::AutoSpawner>();
             spawner->Auto = true;
             spawner->ShootOutsideTheCamera = true;
             spawner->_Prefab.Constance = Stored("Crate");
             spawner->_SpawnPoint = spawner->transform();
             spawner->_SpawnRate = Constant(kTiny);
             // Shared by the listener and the returned function, because a local int would be gone
             // by the first firing.
             auto count = std::make_shared<int>(0);
             spawner->SpawnCallBackEvent.AddListener([count] { ++*count; });
             return Rig{spawner, [count] { return *count; }};
         }},
        {"Blink", "_BlinkInterval", 1,
         [] {
             auto* target = GameObject::Create("Lamp")->AddComponent<Toggles>();
             auto* blink = GameObject::Create("Blinker")->AddComponent<QuorvelGameKit::Blink>();
             blink->_BlinkInterval = Constant(kTiny);
             blink->_Object.Constance = target->gameObject();
             // The target is active when Toggles is added, so it may already have counted an
             // activation; the set-up is subtracted.
             const int before = target->count;
             return Rig{blink, [target, before] { return target->count - before; }};
         }},
        {"Timer", "_Time", 1,
         [] {
             GameObject* object = GameObject::Create("Timer");
             // The timer starts on activation, so its object stays off until the interval, the
             // repeat flag and the listener are in place.
             object->SetActive(false);
             auto* timer = object->AddComponent<QuorvelGameKit::Timer>();
             timer->_StartOnEnable = true;
             timer->Repeat = true;
             timer->_Time = Constant(kTiny);
             auto count = std::make_shared<int>(0);
             timer->EndCallBack.AddListener([count] { ++*count; });
             object->SetActive(true);
             return Rig{timer, [count] { return *count; }};
         }},
        {"ActiveAllChildsOverTime", "_Delay", 1,
         [] {
             GameObject* parent = GameObject::Create("Row");
             parent->SetActive(false);
             auto shown = std::make_shared<std::vector<Toggles*>>();
             // Makes 24 children for a bound of 6 in the measured frames. With just 6 children a
             // row that switched on several per frame would run out of them and still look
             // bounded.
             for (int i = 0; i < 4 * kFrames; ++i) {
                 GameObject* child = GameObject::Create("Child");
                 child->transform()->SetParent(parent->transform());
                 // Switched off before the counter is added, so that the total holds only what the
                 // row does.
                 child->SetActive(false);
                 shown->push_back(child->AddComponent<Toggles>());
             }
             auto* row = parent->AddComponent<QuorvelGameKit::ActiveAllChildsOverTime>();
             row->_Delay = Constant(kTiny);
             parent->SetActive(true);
             return Rig{row, [shown] {
                            int on = 0;
                            // A child that comes on adds one to its own counter, so the sum over
                            // the children is the number of firings.
                            for (Toggles* child : *shown) on += child->count;
                            return on;
                        }};
         }},
        {"GameData", "_AutoSaveInterval", 1,
         [&files] {
             auto* data = GameObject::Create("Store")->AddComponent<QuorvelGameKit::GameData>();
             data->_SaveFileName = "Tiny";
             data->_AutoSaveLoad.Constance = true;
             data->_AutoSaveInterval = Constant(kTiny);
             // Taken after the component exists, so files opened before this point do not count as
             // its saves.
             const int before = files.Count(engine::FaultyFileOperations::Operation::OpenForWrite);
             return Rig{data, [&files, before] {
                            return files.Count(engine::FaultyFileOperations::Operation::OpenForWrite) - before;
                        }};
         }},
        {"Spawner", "interval", engine::kMaxFiringsPerFrame,
         [] {
             GameObject* spark = Stored("Spark");
             auto* spawner = GameObject::Create("Fountain")->AddComponent<quorvel::Spawner>();
             spawner->prefab = spark;
             spawner->interval = kTiny;
             spawner->lifetime = 0.05f;
             return Rig{spawner, [spawner] { return static_cast<int>(spawner->spawned); }};
         }},
    };
    std::vector<Rig> rigs;  // their counters outlive the cases: the listeners refer to them
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The reference holds until the next emplace_back, which may move the vector's elements,
        // so it is used only within this pass.
        const Rig& rig = rigs.emplace_back(c.make());
        context.Tick();  // starts it: GameData writes its file once at the start
        const int before = rig.firings();
        context.Tick(kFrames);
        const int fired = rig.firings() - before;
        // The lower bound rules out a component that stays within the limit by not running at all.
        // For the rows with a limit of one, the upper bound is 6 firings in 6 frames.
        EXPECT_GE(fired, 1) << "it fires at all";
        EXPECT_LE(fired, kFrames * c.mostPerFrame);
        std::vector<std::string> warnings;
        rig.component->CollectWarnings(warnings);
        // The blink row, for example, expects a text that starts with "_BlinkInterval is 1e-10 s"
        // and ends with "it fires at most once a frame and falls behind".
        const std::string expected =
            std::string(c.field) +
            " is 1e-10 s, shorter than a frame (0.01667 s at 60 frames "
            "per second): it fires at most " +
            (c.mostPerFrame == 1 ? std::string("once") : std::to_string(c.mostPerFrame) + " times") +
            " a frame and falls behind";
        // Searches the list instead of comparing it whole, because a rig sets only what it needs
        // to fire and may draw other warnings too.
        EXPECT_NE(std::find(warnings.begin(), warnings.end(), expected), warnings.end())
            << "no '" << expected << "' in:\n"
            << ::testing::PrintToString(warnings);
        // The context is shared, so a component left running would go on firing through the ticks
        // of the later cases.
        rig.component->enabled(false);
    }
    // Read once after all cases: warnings are tolerated, but an error logged during any of them
    // fails the test.
    for (const engine::LogLine& line : context.log().Lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace combat_testing
