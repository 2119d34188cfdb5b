/*
 * Checks how a spawner hands out pooled copies at the position of another object: the copy has to
 * be switched off, moved and switched on again, in that order. The fixture wires one spawner to a
 * template and a place object, and the tests call Spawn directly and read the copies back from the
 * manager's pool list. A probe component on the template goes along into the copies, and its
 * counters and recorded position give the order away.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PoolTest.h"
#include "engine/core/Behaviour.h"
#include "kit/combat/Spawner2DAdvance.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

// Counts activations and where they happen.
class ActivationProbe : public engine::Behaviour {
public:
    int enables = 0;
    int disables = 0;
    // Overwritten by each activation, so after a spawn it holds the place of the last one.
    Vector3 enabledAt;
    void OnEnable() override {
        ++enables;
        enabledAt = transform()->position();
    }
    void OnDisable() override { ++disables; }
    void Reflect(engine::Reflector&) {}
};

class Spawner2DAdvanceTest : public PoolTest {
protected:
    Spawner2DAdvanceTest() {
        engine::TypeRegistry::Global().RegisterComponent<ActivationProbe>("ActivationProbe");
        enemy->AddComponent<ActivationProbe>();
        place->transform()->position({3.0f, 4.0f, 5.0f});
        spawner = GameObject::Create("Spawner")->AddComponent<Spawner2DAdvance>();
        spawner->_Object.Constance = enemy;
        spawner->_Count.FloatValue = 1.0f;
        spawner->_SpawnPosition.Constance = place;
    }

    // Stands at x = -9, away from the gate, so a copy woken before it is moved records a position
    // other than (3, 4, 5). These initializers run before the constructor body, which already uses
    // both objects.
    GameObject* enemy = Template("Enemy", {-9.0f, 0.0f, 0.0f});
    GameObject* place = GameObject::Create("Gate");
    Spawner2DAdvance* spawner = nullptr;
};

TEST_F(Spawner2DAdvanceTest, ACopyIsSwitchedOffPlacedAndSwitchedOnAtTheObject) {
    spawner->Spawn();
    GameObject* copy = manager->_Poollist.at(0)._list.at(0).Get();
    EXPECT_EQ(copy->transform()->position(), Vector3(3.0f, 4.0f, 5.0f));
    auto* probe = copy->GetComponent<ActivationProbe>();
    EXPECT_EQ(probe->enables, 2) << "woken where the template stood, then again at the gate";
    EXPECT_EQ(probe->disables, 1);
    EXPECT_EQ(probe->enabledAt, Vector3(3.0f, 4.0f, 5.0f));

    // An inactive copy counts as free, so the next Spawn takes this one first and creates only the
    // second.
    copy->SetActive(false);
    place->transform()->position({6.0f, 0.0f, 0.0f});
    spawner->_Count.FloatValue = 1.5f;
    spawner->Spawn();
    EXPECT_EQ(manager->_Poollist[0]._list.size(), 2u) << "1.5 makes two: the free copy and a new one";
    EXPECT_EQ(copy->transform()->position(), Vector3(6.0f, 0.0f, 0.0f));
}

TEST_F(Spawner2DAdvanceTest, WithoutAPlaceItSpawnsNothingAndSaysSo) {
    spawner->_SpawnPosition.Constance = nullptr;
    std::vector<std::string> warnings;
    spawner->CollectWarnings(warnings);
    EXPECT_EQ(warnings, std::vector<std::string>{"_SpawnPosition has no object: nothing is spawned"});
    spawner->Spawn();
    // The refusal comes before the pool is touched: not even an empty entry for the template
    // appears.
    EXPECT_TRUE(manager->_Poollist.empty());
    EXPECT_EQ(context.log().Texts(engine::LogLevel::Warning).size(), 1u);
}

}  // namespace
}  // namespace QuorvelGameKit::testing
