#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "DemoComponents.h"
#include "TestContext.h"
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "kit/KitTypes.h"
#include "kit/characters/Enemy.h"
#include "kit/characters/Player.h"
#include "kit/combat/PoolManager.h"
#include "kit/variables/IntVariable.h"

namespace QuorvelGameKit::testing {
namespace {

namespace fs = std::filesystem;

// The frames of `quorvel run`, and long enough for every first dummy to be shot down.
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kFrames = 1200;
// From here on the bullet pools have a copy for every bullet in flight.
constexpr int kWarmUpFrames = 300;
constexpr int kFirstDummies = 6;
constexpr float kWindow = 2.0f;  // seconds the player cannot be hurt after a hit
// After a window the next bullet of the enemy turret lands within its period (plus a frame and
// a physics step).
constexpr float kEnemyFirePeriod = 0.45f;
constexpr float kLongestGapUnderFire = kWindow + kEnemyFirePeriod + 2.0f * kFrameTime;

// The shipped shooting range, run headless as `quorvel run ShootingRange` runs it.
class ShootingRangeSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        RegisterKitTypes(engine::TypeRegistry::Global());
        quorvel::RegisterDemoTypes();
        context.UseAssets(fs::path(QUORVEL_SOURCE_DIR) / "assets");
        engine::ContentErrors errors;
        ASSERT_TRUE(engine::World::FindSystem<engine::SceneSystem>()->LoadNow("ShootingRange",
                                                                              engine::LoadSceneMode::Single, errors))
            << engine::JoinErrors(errors);
    }

    static const poolType* Pool(const char* name) {
        for (const poolType& pool : PoolManager::_Instance->_Poollist)
            if (!pool._list.empty() && pool._list.front() && pool._list.front()->name() == name) return &pool;
        return nullptr;
    }
    static std::size_t PoolSize(const char* name) {
        const poolType* pool = Pool(name);
        return pool ? pool->_list.size() : 0;
    }
    static int ActiveCopies(const char* name) {
        int active = 0;
        if (const poolType* pool = Pool(name))
            for (const engine::Ref<engine::GameObject>& copy : pool->_list) active += copy->activeInHierarchy();
        return active;
    }
    static bool ShowsText(const std::string& shown) {
        const engine::GameObject* canvas = engine::GameObject::Find("Canvas");
        for (std::size_t i = 0; i < canvas->transform()->childCount(); ++i) {
            const engine::GameObject* child = canvas->transform()->GetChild(i)->gameObject();
            const auto* text = child->GetComponent<engine::Text>();
            if (child->name() == "textPop" && text && text->text == shown) return true;
        }
        return false;
    }
    static int Counter(const char* path) { return engine::Resources::Load<IntVariable>(path)->Value; }

    engine::testing::TestContext context{kFrameTime};
};

TEST_F(ShootingRangeSceneTest, DummiesFallAndReturnThePlayerIsHitOncePerWindowAndHealed) {
    ASSERT_NE(PoolManager::_Instance, nullptr);
    ASSERT_EQ(PoolSize("Dummy"), static_cast<std::size_t>(kFirstDummies)) << "the spawner scatters the first dummies";
    for (const engine::Ref<engine::GameObject>& dummy : Pool("Dummy")->_list)
        EXPECT_NEAR(dummy->transform()->position().y, 0.0f, 1e-4f) << "dropped onto the ground";

    std::vector<int> firstDummyDeaths(kFirstDummies, 0);
    for (int i = 0; i < kFirstDummies; ++i)
        Pool("Dummy")->_list[i]->GetComponent<Enemy>()->OnDieAction +=
            [&firstDummyDeaths, i] { ++firstDummyDeaths[i]; };
    auto* player = engine::GameObject::Find("Player")->GetComponent<Player>();
    const engine::GameObject* shield = player->transform()->Find("Shield")->gameObject();
    std::vector<float> hits;
    player->OnDamageAction += [&hits] { hits.push_back(engine::Time::time()); };
    int shieldFaults = 0;
    std::vector<float> heals;
    bool healTextShown = false;
    float lastHealth = player->Health.Value();
    std::map<std::string, std::size_t> warmPools;

    for (int frame = 1; frame <= kFrames; ++frame) {
        context.Tick();
        const float health = player->Health.Value();
        if (health > lastHealth) heals.push_back(engine::Time::time());
        lastHealth = health;
        healTextShown |= ShowsText("+2 HP");
        // The ring is on through each window and off between windows (a frame of slack each way).
        if (!hits.empty()) {
            const float sinceHit = engine::Time::time() - hits.back();
            if (sinceHit < kWindow - kFrameTime) shieldFaults += !shield->activeSelf();
            if (sinceHit > kWindow + 2.0f * kFrameTime) shieldFaults += shield->activeSelf();
        }
        if (frame == kWarmUpFrames)
            for (const char* bullets : {"Bullet", "BeatBullet", "EnemyBullet"}) warmPools[bullets] = PoolSize(bullets);
    }

    // Every first dummy was shot down at least once, and every death was replaced from the pool.
    for (int i = 0; i < kFirstDummies; ++i) EXPECT_GE(firstDummyDeaths[i], 1) << "dummy " << i;
    const int deaths = Counter("Variables/DummiesDown");
    EXPECT_GT(deaths, kFirstDummies) << "replacements are shot down too";
    EXPECT_EQ(ActiveCopies("Dummy"), kFirstDummies);
    EXPECT_LT(PoolSize("Dummy"), static_cast<std::size_t>(kFirstDummies + deaths)) << "dead dummies are reused";
    EXPECT_GE(Counter("Variables/HazardHits"), 1) << "some dummies land in the hazard";
    EXPECT_TRUE(engine::GameObject::Find("Banner") != nullptr) << "the GameEvent listener turned the banner on";

    // Under steady fire the player is hurt once per invulnerability window, never inside one.
    ASSERT_GE(hits.size(), 2u);
    EXPECT_LT(hits.front(), 1.5f);
    for (std::size_t i = 1; i < hits.size(); ++i) {
        EXPECT_GE(hits[i] - hits[i - 1], kWindow - 1e-3f) << "hit " << i;
        EXPECT_LE(hits[i] - hits[i - 1], kLongestGapUnderFire) << "hit " << i;
    }
    EXPECT_EQ(shieldFaults, 0) << "the ring shows the invulnerability window";
    EXPECT_GE(heals.size(), 2u) << "the medic pad sweeps through the player";
    EXPECT_TRUE(healTextShown);
    EXPECT_TRUE(player->IsAlive());

    // After the warm-up every shot is served by a copy already in the pool.
    for (const auto& [bullets, size] : warmPools) {
        EXPECT_GT(size, 0u) << bullets;
        EXPECT_EQ(PoolSize(bullets.c_str()), size) << bullets;
    }
}

}  // namespace
}  // namespace QuorvelGameKit::testing
