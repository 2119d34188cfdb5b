/*
 * Exercises a spawner that scatters pooled copies over a square around itself: how many copies a
 * count yields, where they land, and which activations spawn. Tests take a spawner from the
 * fixture or build one, call Spawn or toggle its object, and then flatten the pool lists to count
 * and locate the copies. Switched-off copies stay in those lists and are reused by the next Spawn,
 * so the number of entries is not the number of active copies.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PoolTest.h"
#include "engine/core/Random.h"
#include "kit/combat/SpawnSettings.h"
#include "kit/combat/Spawner2D.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

class Spawner2DTest : public PoolTest {
protected:
    // The object is active when the component is added, so the settings arrive after its first
    // activation. A test of spawning on activation has to build its object switched off instead.
    Spawner2D* MakeSpawner(float count, float distance) {
        GameObject* object = GameObject::Create("Spawner");
        object->transform()->position({10.0f, 20.0f, 7.0f});
        auto* spawner = object->AddComponent<Spawner2D>();
        spawner->_Object.Constance = enemy;
        spawner->_Count.FloatValue = count;
        spawner->_SpawnDistance.FloatValue = distance;
        return spawner;
    }
    // Includes inactive copies, in pool order and then in the order they were created.
    std::vector<GameObject*> Copies() const {
        std::vector<GameObject*> copies;
        for (const poolType& pool : manager->_Poollist)
            for (const auto& copy : pool._list) copies.push_back(copy.Get());
        return copies;
    }

    GameObject* enemy = Template("Enemy");
};

TEST_F(Spawner2DTest, ScattersTheCountOverASquareAtTheSpawnersDepth) {
    Spawner2D* spawner = MakeSpawner(3.0f, 2.0f);
    spawner->Spawn();
    const std::vector<GameObject*> copies = Copies();
    ASSERT_EQ(copies.size(), 3u);
    for (GameObject* copy : copies) {
        const Vector3 at = copy->transform()->position();
        EXPECT_LE(std::abs(at.x - 10.0f), 2.0f);
        EXPECT_LE(std::abs(at.y - 20.0f), 2.0f);
        EXPECT_EQ(at.z, 7.0f) << "the spawner's depth, whatever the distance";
        EXPECT_TRUE(copy->activeInHierarchy());
    }

    for (GameObject* copy : copies) copy->SetActive(false);
    // A draw from 0 to 1 maps linearly to -distance to +distance: 0 gives 10 - 2 = 8, 1 gives 20 +
    // 2 = 22, 0.75 gives 10 + 1 = 11 and 0.5 leaves 20.
    engine::Random::ScriptDraws({0.0f, 1.0f, 0.75f, 0.5f});
    spawner->_Count.FloatValue = 2.0f;
    spawner->Spawn();
    EXPECT_EQ(copies[0]->transform()->position(), Vector3(8.0f, 22.0f, 7.0f)) << "x drawn before y";
    EXPECT_EQ(copies[1]->transform()->position(), Vector3(11.0f, 20.0f, 7.0f));
    EXPECT_EQ(Copies().size(), 3u) << "free copies were reused";
}

TEST_F(Spawner2DTest, AFractionalCountRoundsUpAndABrokenCountSpawnsNothing) {
    const struct {
        float count;
        std::size_t copies;
    } cases[] = {{2.5f, 3u}, {0.0f, 0u}, {-1.0f, 0u}, {std::nanf(""), 0u}, {INFINITY, 0u}};
    for (const auto& c : cases) {
        // Without this the three copies of the 2.5 case would still be counted in the cases that
        // expect none.
        manager->ClearPool();
        context.Tick();
        MakeSpawner(c.count, 1.0f)->Spawn();
        EXPECT_EQ(Copies().size(), c.copies) << c.count;
    }
}

TEST_F(Spawner2DTest, OneCallStopsAtTheCapWithOneLine) {
    // 1e9 is finite, so it is cut down to the cap rather than refused like infinity, and the cut
    // is logged once, not per dropped copy.
    MakeSpawner(1e9f, 1.0f)->Spawn();
    EXPECT_EQ(Copies().size(), static_cast<std::size_t>(SpawnSettings::kMaxCountPerCall));
    EXPECT_EQ(context.log().Texts(engine::LogLevel::Warning).size(), 1u);
}

TEST_F(Spawner2DTest, SpawnsAtTheMomentsItsFlagsChoose) {
    GameObject* object = GameObject::Create("Spawner");
    // Off while it is set up, so that the first activation already sees the template, the count
    // and the flag.
    object->SetActive(false);
    auto* spawner = object->AddComponent<Spawner2D>();
    spawner->_Object.Constance = enemy;
    spawner->_Count.FloatValue = 1.0f;
    spawner->_OnEnable = true;
    object->SetActive(true);
    EXPECT_EQ(Copies().size(), 1u) << "the first activation";
    object->SetActive(false);
    // The copy from the first activation is still active and cannot be reused, so the list grows
    // to two.
    object->SetActive(true);
    EXPECT_EQ(Copies().size(), 2u);
}

TEST_F(Spawner2DTest, WithoutAManagerOrATemplateItDoesNothingAndSaysSo) {
    Spawner2D* spawner = MakeSpawner(2.0f, 1.0f);
    std::vector<std::string> warnings;
    spawner->_Object.Constance = nullptr;
    spawner->_Count.FloatValue = 1e5f;
    spawner->CollectWarnings(warnings);
    // The whole vector is compared, so the order counts too: the missing object comes before the
    // excessive count.
    EXPECT_EQ(warnings, (std::vector<std::string>{"_Object has no object: nothing is spawned",
                                                  "_Count is 100000: one call spawns at most 10000 objects"}));
    spawner->Spawn();
    EXPECT_TRUE(Copies().empty());
    EXPECT_TRUE(context.log().Contains("no _Object"));

    spawner->_Object.Constance = enemy;
    // Copies() reads through the manager, so from here on only the log is checked.
    engine::Object::DestroyImmediate(manager->gameObject());
    context.log().Clear();
    spawner->Spawn();
    EXPECT_EQ(context.log().Texts(engine::LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(context.log().Contains("no PoolManager"));
}

}  // namespace
}  // namespace QuorvelGameKit::testing
