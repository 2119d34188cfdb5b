/*
 * Checks a component that copies templates, either plainly or through the pool manager, and keeps
 * the newest copy in _lastSpawnObject. Calls that place, turn or parent work on that copy, so one
 * that makes a copy has to come first. The fixture builds on PoolTest for the context, the manager
 * and the templates, and tells the two kinds of copy apart by searching the pools. The last test
 * reaches the same methods by name through a spawner's event and reads the templates from those
 * calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PoolTest.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/reflection/Event.h"
#include "kit/combat/AutoSpawner.h"
#include "kit/combat/Instantiate.h"
#include "kit/variables/GameObjectListVariable.h"
#include "kit/variables/GameObjectVariable.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

class InstantiateTest : public PoolTest {
protected:
    // Counts each warning in the log so far, so a test that wants the count of a single step
    // clears the log first.
    std::size_t Warnings() { return context.log().Texts(engine::LogLevel::Warning).size(); }
    // Compares object identity across all pools, not names, so a plain copy of a pooled template
    // is not mistaken for a pooled one.
    bool Pooled(const GameObject* object) const {
        for (const poolType& pool : manager->_Poollist)
            for (const auto& copy : pool._list)
                if (copy.Get() == object) return true;
        return false;
    }

    Instantiate* maker = GameObject::Create("Maker")->AddComponent<Instantiate>();
    GameObject* bullet = Template("Bullet", {1.0f, 1.0f, 1.0f});
    GameObject* target = Template("Target", {2.0f, 3.0f, 4.0f});
};

TEST_F(InstantiateTest, APlainCopyIsNotPooledAndAPoolCopyIs) {
    maker->_InstantiateObject(bullet);
    GameObject* plain = maker->_lastSpawnObject.Get();
    ASSERT_NE(plain, nullptr);
    // The names differ too: a plain copy carries the "(Clone)" suffix, while a pooled copy keeps
    // the template's bare name.
    EXPECT_EQ(plain->name(), "Bullet(Clone)");
    EXPECT_FALSE(Pooled(plain));

    maker->_InstantiatePoolObject(bullet);
    GameObject* pooled = maker->_lastSpawnObject.Get();
    EXPECT_EQ(pooled->name(), "Bullet");
    EXPECT_TRUE(Pooled(pooled));

    auto* variable = engine::DataAsset::CreateInstance<GameObjectVariable>();
    variable->Value = target;
    // This overload takes its template from the variable's Value. Bullet and Target now have one
    // pool each, which makes two; the plain copy made earlier added none.
    maker->_InstantiatePoolObject(variable);
    EXPECT_EQ(maker->_lastSpawnObject->name(), "Target");
    EXPECT_EQ(manager->_Poollist.size(), 2u);
}

TEST_F(InstantiateTest, TheLastCopyIsPlacedTurnedAndParented) {
    target->transform()->eulerAngles({0.0f, 45.0f, 0.0f});
    maker->_InstantiatePoolObject(bullet);
    engine::Transform* last = maker->_lastSpawnObject->transform();
    maker->_SetPosition(target->transform());
    EXPECT_EQ(last->position(), Vector3(2.0f, 3.0f, 4.0f));
    maker->_SetRotation(target->transform());
    EXPECT_TRUE(last->rotation() == target->transform()->rotation());
    // The draws are used in order, x first. From the target at (2, 3, 4), the draw 0 gives x = 2 -
    // 10 = -8 and the draw 1 gives z = 4 + 9 = 13. Despite the method's name, it is z that varies
    // with x.
    engine::Random::ScriptDraws({0.0f, 1.0f});
    maker->_SetRandomXYPosition(target->transform());
    EXPECT_EQ(last->position(), Vector3(-8.0f, 3.0f, 13.0f)) << "x from -10, z up to 9, y kept";
    maker->_SetParent(target->transform());
    EXPECT_EQ(last->parent(), target->transform());
    // The new parent stands at (2, 3, 4) and is turned by 45 degrees, yet the copy's world
    // position is unchanged by the parenting.
    EXPECT_EQ(last->position(), Vector3(-8.0f, 3.0f, 13.0f));
}

TEST_F(InstantiateTest, ARandomPickFromTheListIsPooledAndAnEmptyListDoesNothing) {
    auto* list = engine::DataAsset::CreateInstance<GameObjectListVariable>();
    GameObject* spark = Template("Spark");
    list->Value = {bullet, target, spark};
    // A draw of 0.99 lands on the last of the three entries, Spark.
    engine::Random::ScriptDraws({0.99f});
    maker->_InstantiateRandomObjectInList(list);
    ASSERT_TRUE(maker->_lastSpawnObject);
    EXPECT_EQ(maker->_lastSpawnObject->name(), "Spark");
    EXPECT_TRUE(Pooled(maker->_lastSpawnObject.Get()));

    GameObject* before = maker->_lastSpawnObject.Get();
    list->Value.clear();
    // The empty list and the null list warn once each, which makes two. The last copy stays as it
    // was, and the only pool is still the one made for Spark.
    maker->_InstantiateRandomObjectInList(list);
    maker->_InstantiateRandomObjectInList(nullptr);
    EXPECT_EQ(maker->_lastSpawnObject.Get(), before);
    EXPECT_EQ(Warnings(), 2u);
    EXPECT_EQ(manager->_Poollist.size(), 1u);
}

// Without a copy made before, without a manager or without an argument, each call does nothing
// and writes one line.
TEST_F(InstantiateTest, CallsThatCannotWorkDoNothingWithOneLineEach) {
    // Nothing has been copied yet, so each of the four calls fails for want of a copy although its
    // argument is valid.
    maker->_SetPosition(target->transform());
    maker->_SetRandomXYPosition(target->transform());
    maker->_SetRotation(target->transform());
    maker->_SetParent(target->transform());
    EXPECT_EQ(Warnings(), 4u);
    EXPECT_TRUE(context.log().Contains("no copy made before"));

    // From here a last copy exists, so the missing argument is the only reason left for the next
    // four warnings.
    maker->_InstantiatePoolObject(bullet);
    context.log().Clear();
    maker->_SetPosition(nullptr);
    maker->_InstantiateObject(nullptr);
    // The casts choose the overload; a bare nullptr would fit both pointer types and not compile.
    maker->_InstantiatePoolObject(static_cast<GameObject*>(nullptr));
    maker->_InstantiatePoolObject(static_cast<GameObjectVariable*>(nullptr));
    EXPECT_EQ(Warnings(), 4u);

    // DestroyImmediate removes the manager without waiting for a frame, so the very next call
    // already finds none.
    engine::Object::DestroyImmediate(manager->gameObject());
    context.log().Clear();
    maker->_InstantiatePoolObject(bullet);
    EXPECT_EQ(Warnings(), 1u);
    EXPECT_TRUE(context.log().Contains("no PoolManager"));
}

// Its templates are the arguments of the scene's editor-wired calls that ask it for pooled
// copies; the pool's check sees them beside the other pool users'.
TEST_F(InstantiateTest, TheTemplatesOfItsCallsTakePartInTheChecks) {
    auto* spawner = GameObject::Create("Spawner")->AddComponent<AutoSpawner>();
    spawner->_Prefab.Constance = target;
    spawner->_SpawnPoint = target->transform();
    // A second template with the same name as the fixture's bullet but a different object, which
    // is what the pool's check has to notice.
    GameObject* otherBullet = Template("Bullet");
    auto* list = engine::DataAsset::CreateInstance<GameObjectListVariable>();
    // The three calls cover a pooled copy, a plain copy and a pooled pick from a list. The list is
    // still empty at this point, so it adds no template and earns the warning below.
    spawner->SpawnCallBackEvent.calls = {
        {maker, "_InstantiatePoolObject", engine::Variant(bullet), false},
        {maker, "_InstantiateObject", engine::Variant(otherBullet), false},
        {maker, "_InstantiateRandomObjectInList", engine::Variant(list), false},
    };
    std::vector<GameObject*> templates;
    maker->CollectPoolTemplates(templates);
    EXPECT_EQ(templates, std::vector<GameObject*>{bullet}) << "a plain copy does not use the pool";
    std::vector<std::string> warnings;
    maker->CollectWarnings(warnings);
    EXPECT_EQ(warnings,
              std::vector<std::string>{"a call of _InstantiateRandomObjectInList names no list or an empty one"});

    // Now two different templates named Bullet ask for pooling, one as a direct argument and one
    // through the list. Both come from the same component, which is why the warning names Maker
    // twice.
    list->Value = {otherBullet};
    GameObject* unwoken = GameObject::Create("Pool");
    // The object is made inactive before the manager is added; this second manager is only asked
    // for its warnings.
    unwoken->SetActive(false);
    warnings.clear();
    unwoken->AddComponent<PoolManager>()->CollectWarnings(warnings);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("'Bullet' (fed by 'Maker' and 'Maker')"), std::string::npos) << warnings[0];

    // Spawning raises the event and so runs the wired calls. The list call is the last of them, so
    // the newest copy is a pooled one again, in spite of the plain copy made before it.
    spawner->Spawn();
    ASSERT_TRUE(maker->_lastSpawnObject) << "the event called the pool operation by name";
    EXPECT_TRUE(Pooled(maker->_lastSpawnObject.Get()));
}

}  // namespace
}  // namespace QuorvelGameKit::testing
