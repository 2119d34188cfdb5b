#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DemoComponents.h"
#include "TestContext.h"
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "kit/KitTypes.h"
#include "kit/characters/Enemy.h"
#include "kit/characters/IDamageble.h"
#include "kit/combat/EnemyCombo.h"
#include "kit/combat/EnemyComboManager.h"
#include "kit/combat/Gun.h"
#include "kit/combat/PoolManager.h"
#include "kit/variables/GameObjectVariable.h"

namespace QuorvelGameKit::testing {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Vector3;

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kMostFrames = 60 * 90;  // the waves are cleared well within this
constexpr float kGroupDelay = 1.0f;   // s between a cleared group and the next one

// The shipped arena, run headless as `quorvel run Arena` runs it.
class ArenaSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        RegisterKitTypes(engine::TypeRegistry::Global());
        quorvel::RegisterDemoTypes();
        context.UseAssets(fs::path(QUORVEL_SOURCE_DIR) / "assets");
        engine::ContentErrors errors;
        ASSERT_TRUE(
            engine::World::FindSystem<engine::SceneSystem>()->LoadNow("Arena", engine::LoadSceneMode::Single, errors))
            << engine::JoinErrors(errors);
    }

    static GameObject* Find(const char* name) { return GameObject::Find(name); }
    // What the running camera shakes and the death effects leave in the scene.
    int Count(const char* name) {
        int count = 0;
        for (const auto& scene : context.world().scenes())
            for (GameObject* root : scene->GetRootGameObjects())
                count += root->name() == name && root->activeInHierarchy();
        return count;
    }
    int ActivePuffs() {
        int active = 0;
        for (const poolType& pool : PoolManager::_Instance->_Poollist)
            for (const engine::Ref<GameObject>& copy : pool._list)
                active += copy && copy->name() == "ArenaPuff" && copy->activeInHierarchy();
        return active;
    }
    std::size_t PuffCopies() {
        for (const poolType& pool : PoolManager::_Instance->_Poollist)
            if (!pool._list.empty() && pool._list.front() && pool._list.front()->name() == "ArenaPuff")
                return pool._list.size();
        return 0;
    }
    void TickSeconds(float seconds) { context.Tick(static_cast<int>(seconds / kFrameTime + 0.5f)); }

    engine::testing::TestContext context{kFrameTime};
};

TEST_F(ArenaSceneTest, WavesFollowOneSecondApartTheArenaClearsAndReusedEnemiesGiveEachEffectOnce) {
    auto* manager = Find("Enemy Waves")->GetComponent<EnemyComboManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->transform()->childCount(), 3u);
    GameObject* groups[3];
    for (int g = 0; g < 3; ++g) groups[g] = manager->transform()->GetChild(g)->gameObject();
    int completed = 0;
    manager->ComboComplete.AddListener([&completed] { ++completed; });
    GameObject* player = Find("Player");

    // The waves: each group is shown one second after the one before it is cleared.
    float clearedAt[3] = {-1, -1, -1};
    float shownAt[3] = {0, -1, -1};
    // The second wave closes in on the player and turns to face it: checked 1.5 s after it shows.
    std::vector<float> shownDistances;
    int wavesChecked = 0;
    int gruntsChecked = 0;
    auto flatToPlayer = [player](const GameObject* grunt) {
        Vector3 gap = player->transform()->position() - grunt->transform()->position();
        gap.y = 0;
        return gap;
    };
    int frame = 0;
    for (; frame < kMostFrames && completed == 0; ++frame) {
        context.Tick();
        if (shownAt[1] >= 0 && shownDistances.empty())
            for (std::size_t i = 0; i < groups[1]->transform()->childCount(); ++i)
                shownDistances.push_back(flatToPlayer(groups[1]->transform()->GetChild(i)->gameObject()).magnitude());
        if (shownAt[1] >= 0 && wavesChecked == 0 && engine::Time::time() >= shownAt[1] + 1.5f) {
            wavesChecked = 1;
            for (std::size_t i = 0; i < groups[1]->transform()->childCount(); ++i) {
                const GameObject* grunt = groups[1]->transform()->GetChild(i)->gameObject();
                if (!grunt->activeSelf()) continue;
                ++gruntsChecked;
                const Vector3 gap = flatToPlayer(grunt);
                EXPECT_LT(gap.magnitude(), shownDistances[i] - 1.0f) << grunt->name() << " follows the player";
                EXPECT_LT(Vector3::Angle(grunt->transform()->forward(), gap), 2.0f) << grunt->name() << " faces it";
            }
        }
        for (int g = 0; g < 3; ++g) {
            const auto* combo = groups[g]->GetComponent<EnemyCombo>();
            if (clearedAt[g] < 0 && combo->deadList == static_cast<int>(combo->Characters.size()))
                clearedAt[g] = engine::Time::time();
            if (shownAt[g] < 0 && groups[g]->activeSelf()) shownAt[g] = engine::Time::time();
        }
        EXPECT_LE(groups[0]->activeSelf() + groups[1]->activeSelf() + groups[2]->activeSelf(), 1) << "frame " << frame;
    }
    ASSERT_EQ(completed, 1) << "the combo completes within " << kMostFrames << " frames";
    EXPECT_EQ(wavesChecked, 1);
    EXPECT_GE(gruntsChecked, 1) << "some of the second wave still stood 1.5 s in";
    for (int g = 1; g < 3; ++g) {
        ASSERT_GE(clearedAt[g - 1], 0.0f);
        // A wait counts whole frames from the frame after the one that starts it, and ends in the
        // first frame its count is no longer below the delay: up to two frames beyond it.
        EXPECT_GE(shownAt[g] - clearedAt[g - 1], kGroupDelay - 1e-4f) << "group " << g;
        EXPECT_LE(shownAt[g] - clearedAt[g - 1], kGroupDelay + 2.5f * kFrameTime) << "group " << g;
    }
    EXPECT_TRUE(Find("Cleared Banner")) << "IfAllDead over the last group shows \"Arena cleared\"";

    // On the way the player opened the gate and took the pickup, which handed it to the orb.
    EXPECT_FALSE(Find("Gate Bar")) << "the gate bar is hidden";
    EXPECT_TRUE(Find("Gate Note"));
    auto* pickedBy = engine::Resources::Load<GameObjectVariable>("Variables/ArenaPickedBy");
    ASSERT_NE(pickedBy, nullptr);
    EXPECT_EQ(pickedBy->Value.Get(), player);
    const Vector3 orb = Find("Orb")->transform()->position();
    EXPECT_LT((orb - player->transform()->position()).magnitude(), 0.05f) << "the orb follows the player";

    // The statue stands on the 20-degree slope.
    const Vector3 slopeUp(-engine::Mathf::Sin(20.0f * engine::Mathf::Deg2Rad),
                          engine::Mathf::Cos(20.0f * engine::Mathf::Deg2Rad), 0);
    EXPECT_GT(Vector3::Dot(Find("Statue")->transform()->up(), slopeUp), 0.9999f);

    // Reuse one enemy as the pool does, again and again, away from the silenced gun: every hit
    // and every death gives exactly one camera shake and one pooled death effect.
    Find("Player Gun")->GetComponent<Gun>()->enabled(false);
    TickSeconds(2.0f);
    ASSERT_EQ(Count("WaitTimer"), 0);
    const std::size_t puffCopies = PuffCopies();
    ASSERT_GE(puffCopies, 1u);
    GameObject* grunt = Find("Grunt 0.0");
    ASSERT_EQ(grunt, nullptr) << "dead enemies are inactive";
    grunt = groups[0]->transform()->GetChild(0)->gameObject();
    grunt->transform()->SetParent(nullptr);
    auto* enemy = grunt->GetComponent<Enemy>();
    for (int reuse = 1; reuse <= 4; ++reuse) {
        grunt->transform()->position(Vector3(0, 0, 30));
        grunt->SetActive(true);
        context.Tick(2);
        static_cast<IDamageble*>(enemy)->Damage(1.0f);
        EXPECT_EQ(Count("WaitTimer"), 1) << "reuse " << reuse << ": one camera shake per hit";
        TickSeconds(0.5f);
        ASSERT_TRUE(grunt->activeSelf());
        static_cast<IDamageble*>(enemy)->Damage(1.0f);
        EXPECT_FALSE(grunt->activeSelf()) << "reuse " << reuse << ": dead and back in the pool";
        EXPECT_EQ(Count("WaitTimer"), 1) << "reuse " << reuse << ": one camera shake per death";
        EXPECT_EQ(ActivePuffs(), 1) << "reuse " << reuse << ": one death effect";
        TickSeconds(1.0f);
    }
    EXPECT_EQ(PuffCopies(), puffCopies) << "the death effects are reused, not made anew";

    // The camera ends where it rests.
    EXPECT_EQ(Find("Main Camera")->transform()->localPosition(), Vector3::zero());
}

}  // namespace
}  // namespace QuorvelGameKit::testing
