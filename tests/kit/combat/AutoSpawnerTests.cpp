/*
 * Checks when an AutoSpawner spawns, where the pooled copy appears, how being seen gates it, and
 * what it reports when something is missing. The fixture offers a bullet template, a spawn point
 * and a factory whose spawners note the current frame number at each spawn event. Timing tests
 * must advance through Frames, which keeps that number in step with the ticks. Other tests switch
 * timed spawning off and call Spawn themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PoolTest.h"
#include "engine/core/Log.h"
#include "engine/mesh/Mesh.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Screen.h"
#include "kit/combat/AutoSpawner.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

class AutoSpawnerTest : public PoolTest {
protected:
    AutoSpawnerTest() {
        context.frameTime = 0.25f;
        point = GameObject::Create("Spawn point");
        point->transform()->position({4.0f, 5.0f, 6.0f});
    }

    // Passing false for timed leaves Spawn as the only source of copies; passing false for unseen
    // makes spawning depend on the renderer being in view. The spawner gets no renderer here, so
    // it counts as unseen until a test adds one.
    AutoSpawner* MakeSpawner(float rate, bool timed = true, bool unseen = true) {
        auto* spawner = GameObject::Create("Spawner")->AddComponent<AutoSpawner>();
        spawner->_Prefab.Constance = bullet;
        spawner->_SpawnPoint = point->transform();
        spawner->_SpawnRate.FloatValue = rate;
        spawner->Auto = timed;
        spawner->ShootOutsideTheCamera = unseen;
        spawner->SpawnCallBackEvent.AddListener([this] { spawnFrames.push_back(frame); });
        return spawner;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Counted before the tick, so a spawn during the first tick is recorded as frame 1,
            // not 0.
            ++frame;
            context.Tick();
        }
    }

    // Member initializers run after the PoolTest base is built and before this fixture's
    // constructor body.
    GameObject* bullet = Template("Bullet");
    GameObject* point = nullptr;
    int frame = 0;
    std::vector<int> spawnFrames;
};

struct TimingCase {
    const char* label;
    float rate;
    bool timed;
    bool unseen;
    std::vector<int> spawnFrames;
};

// One frame is a quarter second: a period of 1 s spawns on the first frame, then one period and
// one frame apart.
TEST_F(AutoSpawnerTest, SpawnsOncePerPeriodPlusAFrameWhileAllowed) {
    const std::vector<TimingCase> cases{
        {"every second", 1.0f, true, true, {1, 6, 11}},
        {"a period of 0", 0.0f, true, true, {}},
        {"a negative period", -1.0f, true, true, {}},
        {"timed spawning off", 1.0f, false, true, {}},
        {"unseen and told not to spawn unseen", 1.0f, true, false, {}},
    };
    for (const TimingCase& c : cases) {
        // The cases share one fixture, so the record and the frame count start afresh for each.
        spawnFrames.clear();
        frame = 0;
        AutoSpawner* spawner = MakeSpawner(c.rate, c.timed, c.unseen);
        Frames(11);
        EXPECT_EQ(spawnFrames, c.spawnFrames) << c.label;
        // Gone at once, or this spawner would go on spawning and add its frames to the next case's
        // record.
        engine::Object::DestroyImmediate(spawner->gameObject());
    }
}

TEST_F(AutoSpawnerTest, SpawnPutsAPooledCopyAtTheSpawnPointAndRaisesItsEvent) {
    // Only the template is turned; the spawn point keeps its default rotation, so the 90 degrees
    // can come from nowhere else.
    bullet->transform()->eulerAngles({0.0f, 90.0f, 0.0f});
    AutoSpawner* spawner = MakeSpawner(1.0f, false);
    spawner->Spawn();
    ASSERT_EQ(manager->_Poollist.size(), 1u);
    GameObject* made = manager->_Poollist[0]._list.at(0).Get();
    EXPECT_EQ(made->transform()->position(), Vector3(4.0f, 5.0f, 6.0f));
    EXPECT_EQ(made->transform()->eulerAngles(), Vector3(0.0f, 90.0f, 0.0f)) << "the rotation is the template's";
    EXPECT_EQ(spawnFrames.size(), 1u);
}

TEST_F(AutoSpawnerTest, SpawnsOnlyWhileItsRendererIsSeenAndKeepsItsTimeMeanwhile) {
    // The screen state is global, so it is reset before the test and again at the end to keep
    // tests independent.
    engine::Screen::Reset();
    GameObject::Create("Camera")->AddComponent<engine::Camera>();
    AutoSpawner* spawner = MakeSpawner(1.0f, true, false);
    // Straight ahead of the default camera, 10 units away; moving it to x = 100 later takes it out
    // of view.
    spawner->transform()->position({0.0f, 0.0f, 10.0f});
    spawner->gameObject()->AddComponent<engine::MeshFilter>()->sharedMesh = engine::Mesh::Cube(1.0f);
    spawner->gameObject()->AddComponent<engine::MeshRenderer>();
    Frames(3);
    EXPECT_TRUE(spawner->IsVisible);
    EXPECT_FALSE(spawnFrames.empty());
    const float tang = spawner->_fireRateTang;
    spawner->transform()->position({100.0f, 0.0f, 10.0f});
    // One frame lets the visibility change take effect. The timer may still advance during it, so
    // the frozen value is read afterwards and only has to be at least the earlier one.
    Frames(1);
    ASSERT_FALSE(spawner->IsVisible);
    const std::size_t seen = spawnFrames.size();
    const float paused = spawner->_fireRateTang;
    // Eight frames are more than the five between two spawns, so a spawner that ignored visibility
    // would spawn here.
    Frames(8);
    EXPECT_EQ(spawnFrames.size(), seen);
    EXPECT_EQ(spawner->_fireRateTang, paused) << "time is kept while unseen";
    EXPECT_GE(paused, tang);
    engine::Screen::Reset();
}

TEST_F(AutoSpawnerTest, WithoutAManagerOrASpawnPointASpawnDoesNothingAndSaysSoOnce) {
    AutoSpawner* spawner = MakeSpawner(1.0f, false);
    spawner->_SpawnPoint = nullptr;
    spawner->Spawn();
    EXPECT_TRUE(manager->_Poollist.empty());
    EXPECT_EQ(context.log().Texts(engine::LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(context.log().Contains("no _SpawnPoint"));

    spawner->_SpawnPoint = point->transform();
    // Destroyed immediately, so the very next Spawn already finds no manager.
    engine::Object::DestroyImmediate(manager->gameObject());
    // Removes the spawn point warning, so the count of one below covers the missing manager alone.
    context.log().Clear();
    spawner->Spawn();
    EXPECT_EQ(context.log().Texts(engine::LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(context.log().Contains("no PoolManager"));
    EXPECT_TRUE(spawnFrames.empty());
}

TEST_F(AutoSpawnerTest, ItsSettingsChecksNameWhatIsMissing) {
    auto* spawner = GameObject::Create("Spawner")->AddComponent<AutoSpawner>();
    std::vector<std::string> warnings;
    spawner->CollectWarnings(warnings);
    EXPECT_EQ(warnings, (std::vector<std::string>{"_Prefab has no object: nothing is spawned",
                                                  "_SpawnPoint is not set: nothing is spawned"}));
    // Switches _Prefab from its constant to a variable; with none named, the warning's wording
    // changes too.
    spawner->_Prefab.Mode = 1;
    warnings.clear();
    spawner->CollectWarnings(warnings);
    EXPECT_EQ(warnings.at(0), "_Prefab names no variable: nothing is spawned");

    AutoSpawner* set = MakeSpawner(1.0f);
    warnings.clear();
    set->CollectWarnings(warnings);
    EXPECT_TRUE(warnings.empty());
    std::vector<GameObject*> templates;
    // The pool template reported must be the very object the spawner copies.
    set->CollectPoolTemplates(templates);
    EXPECT_EQ(templates, std::vector<GameObject*>{bullet});
}

}  // namespace
}  // namespace QuorvelGameKit::testing
