/*
 * Checks how the pool manager hands out, reuses, files and forgets copies of template objects.
 * Requests go through the PoolTest helpers, and the results are read from _Poollist, where each
 * entry's _list holds one pool's copies, and from the manager's children, which are the groups. A
 * request finds its pool by the name of that pool's first live copy, so names, list order and
 * active state together decide what comes back. Some destruction is immediate and some waits for
 * context.Tick(), so the order of those calls matters. The last test runs random steps and
 * compares the two lookups after each one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "PoolTest.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "kit/combat/AutoSpawner.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

// Notes what a copy finds when it wakes, and may ask the pool for another copy right then.
class WakeProbe : public engine::Behaviour {
public:
    // Static because the copy that reads it does not exist yet when a test sets it.
    static inline GameObject* requestOnAwake = nullptr;
    std::string nameAtAwake;
    bool pooledAtAwake = false;
    bool groupedAtAwake = false;

    // Runs while NewPoolObject is still working on the copy, so the fields record how far the pool
    // had got by then, not the state after the request returned.
    void Awake() override {
        nameAtAwake = gameObject()->name();
        PoolManager& pool = *PoolManager::_Instance;
        // Compares objects, not names: another copy or pool with the same name would not prove
        // that this very copy is already filed.
        for (const poolType& entry : pool._Poollist)
            for (const auto& copy : entry._list) pooledAtAwake = pooledAtAwake || copy.Get() == gameObject();
        engine::Transform* parent = transform()->parent();
        // The group sits between the copy and the manager, so the manager is two levels up. A copy
        // without a parent gives false.
        groupedAtAwake = parent && parent->parent() == pool.transform();
        // The exchange empties the static before the call, so a new copy that carries a probe too
        // cannot start another request. The call can add to _Poollist, so it has to come after the
        // loop that holds references into it.
        if (GameObject* other = std::exchange(requestOnAwake, nullptr)) pool.NewPoolObject(other);
    }
    void Reflect(engine::Reflector&) {}
};

class PoolManagerTest : public PoolTest {
protected:
    // The PoolTest constructor has already registered the kit's types and made the manager; this
    // adds the one type that is local to these tests.
    PoolManagerTest() { engine::TypeRegistry::Global().RegisterComponent<WakeProbe>("WakeProbe"); }

    // The copies of one pool in list order, as raw pointers that compare with a plain vector. The
    // index is the pool's present position, which shifts down when an earlier pool is dropped;
    // at() throws on an index out of range.
    std::vector<GameObject*> ListOf(std::size_t pool) const {
        std::vector<GameObject*> objects;
        for (const auto& copy : manager->_Poollist.at(pool)._list) objects.push_back(copy.Get());
        return objects;
    }
};

TEST_F(PoolManagerTest, AFirstRequestMakesAPoolAGroupAndACopyNamedExactlyLikeTheTemplate) {
    GameObject* bullet = Template("Bullet", {1.0f, 2.0f, 3.0f});
    GameObject* copy = Request(bullet);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, bullet);
    EXPECT_EQ(copy->name(), "Bullet");
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->transform()->position(), Vector3(1.0f, 2.0f, 3.0f));
    ASSERT_EQ(manager->_Poollist.size(), 1u);
    EXPECT_EQ(ListOf(0), std::vector<GameObject*>{copy});
    ASSERT_NE(Group("Bullet"), nullptr);
    EXPECT_EQ(copy->transform()->parent(), Group("Bullet")->transform());
    // The manager has left the scene it was created in for the one that survives loads, and its
    // groups and copies hang below it.
    EXPECT_EQ(manager->gameObject()->scene(), context.world().dontDestroyOnLoadScene());

    GameObject* stored = Template("Spark", {}, false);
    GameObject* spark = Request(stored);
    EXPECT_FALSE(spark->activeSelf()) << "a new copy has the template's active state";
    EXPECT_EQ(manager->transform()->childCount(), 2u);
    EXPECT_EQ(manager->_Poollist.size(), 2u);
}

TEST_F(PoolManagerTest, ACopyWakesNamedFiledAndGroupedAndMayAskThePoolItself) {
    GameObject* bullet = Template("Bullet");
    GameObject* spark = Template("Spark");
    bullet->AddComponent<WakeProbe>();
    // Set after AddComponent because the template is active, so its own probe wakes at once. Set
    // earlier, the template would use up the request before a copy existed.
    WakeProbe::requestOnAwake = spark;
    GameObject* copy = Request(bullet);
    auto* probe = copy->GetComponent<WakeProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->nameAtAwake, "Bullet");
    EXPECT_TRUE(probe->pooledAtAwake);
    EXPECT_TRUE(probe->groupedAtAwake);
    ASSERT_EQ(manager->_Poollist.size(), 2u) << "the copy's own request made the second pool";
    // The nested request grew _Poollist while the outer one was still running, and the outer copy
    // must still be in the first pool, once.
    EXPECT_EQ(ListOf(0), std::vector<GameObject*>{copy});
    EXPECT_EQ(ListOf(1)[0]->name(), "Spark");
}

TEST_F(PoolManagerTest, CopiesAreReusedInTheOrderTheyWereFirstHandedOut) {
    GameObject* bullet = Template("Bullet");
    GameObject* a = Request(bullet);
    GameObject* b = Request(bullet);
    EXPECT_NE(a, b) << "the first copy is still in use";
    a->SetActive(false);
    b->SetActive(false);
    // A free head is handed out and moved to the back: {a, b} becomes {b, a} here, and the next
    // request turns it into {a, b} again, which is the order checked at the end.
    EXPECT_EQ(Request(bullet), a);
    EXPECT_EQ(Request(bullet), b);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(ListOf(0), (std::vector<GameObject*>{a, b}));
}

TEST_F(PoolManagerTest, OnlyTheHeadIsExaminedSoABusyHeadMakesANewCopyEvenWhenAnotherIsFree) {
    GameObject* bullet = Template("Bullet");
    GameObject* a = Request(bullet);
    GameObject* b = Request(bullet);
    b->SetActive(false);
    // The head a is active, so c is made and appended without a look at b. The idle b has to wait
    // until it is the head itself.
    GameObject* c = Request(bullet);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_EQ(ListOf(0), (std::vector<GameObject*>{a, b, c}));
    EXPECT_FALSE(b->activeSelf());
}

TEST_F(PoolManagerTest, TwoTemplatesWithOneNameShareOnePool) {
    GameObject* first = Template("Enemy", {1.0f, 0.0f, 0.0f});
    GameObject* second = Template("Enemy", {5.0f, 0.0f, 0.0f});
    // The probe marks the second template. The copy handed out for it lacks the probe, which shows
    // that it was made from the first.
    second->AddComponent<WakeProbe>();
    GameObject* copy = Request(first);
    copy->SetActive(false);
    EXPECT_EQ(Request(second), copy) << "a copy of the first template answers the second";
    EXPECT_EQ(copy->GetComponent<WakeProbe>(), nullptr);
    EXPECT_EQ(manager->_Poollist.size(), 1u);
}

TEST_F(PoolManagerTest, ClearPoolDestroysTheGroupsAtTheEndOfTheFrameAndStartsAfresh) {
    GameObject* bullet = Template("Bullet");
    // Kept as a Ref, which turns false when its object is destroyed; a raw pointer could not be
    // tested after the tick.
    const engine::Ref<GameObject> old = Request(bullet);
    // The list empties at once but the objects last until the frame ends, so in between there are
    // live copies that no pool lists.
    manager->ClearPool();
    EXPECT_TRUE(manager->_Poollist.empty());
    EXPECT_TRUE(old) << "destroyed at the end of the frame";
    context.Tick();
    EXPECT_FALSE(old);
    EXPECT_EQ(manager->transform()->childCount(), 0u);

    GameObject* fresh = Request(bullet);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(ListOf(0), std::vector<GameObject*>{fresh});
    EXPECT_EQ(fresh->transform()->parent(), Group("Bullet")->transform());
}

TEST_F(PoolManagerTest, ALaterManagerDestroysItselfAndTheFirstKeepsServing) {
    GameObject* bullet = Template("Bullet");
    GameObject* before = Request(bullet);
    const engine::Ref<GameObject> later = GameObject::Create("Pool 2");
    // The manager wakes inside AddComponent, finds _Instance taken and leaves it alone. Its object
    // goes at the end of the frame, hence the Tick before the Ref is checked.
    later->AddComponent<PoolManager>();
    EXPECT_EQ(PoolManager::_Instance.Get(), manager);
    context.Tick();
    EXPECT_FALSE(later);
    before->SetActive(false);
    // Goes through the static instance, as other code would. Getting the same copy back shows that
    // the first manager's lists were not disturbed.
    EXPECT_EQ(PoolManager::_Instance->NewPoolObject(bullet).Get(), before);
}

// A plain TEST, because the PoolTest fixture would already have made a world with a manager in it.
TEST(PoolManagerInstanceTest, EachWorldStartsWithoutAnInstance) {
    RegisterKitTypes(engine::TypeRegistry::Global());
    {
        engine::testing::TestContext context;
        auto* first = GameObject::Create("Pool")->AddComponent<PoolManager>();
        EXPECT_EQ(PoolManager::_Instance.Get(), first);
    }
    engine::testing::TestContext context;
    // _Instance is static and outlives the first world. It must read as empty here, or the second
    // manager would take itself for a later one and give way.
    EXPECT_FALSE(PoolManager::_Instance);
    auto* second = GameObject::Create("Pool")->AddComponent<PoolManager>();
    EXPECT_EQ(PoolManager::_Instance.Get(), second) << "the manager of the new world takes over";
}

TEST_F(PoolManagerTest, ADeadOrUnsetTemplateGivesNoObject) {
    const engine::Ref<GameObject> gone = Template("Gone");
    // Immediate, so the Ref passed below is already dead, while nullptr stands for a template that
    // was never set.
    engine::Object::DestroyImmediate(gone);
    EXPECT_FALSE(manager->NewPoolObject(gone));
    EXPECT_FALSE(manager->NewPoolObject(nullptr));
    // A refused request leaves nothing behind: no empty pool and no group.
    EXPECT_TRUE(manager->_Poollist.empty());
    EXPECT_EQ(manager->transform()->childCount(), 0u);
}

// A copy taken out from under the pool (moved into a level and unloaded with it) is dropped
// from its pool; a pool left with no copy goes, and a destroyed group is made again.
TEST_F(PoolManagerTest, CopiesAndGroupsDestroyedByOthersAreDroppedAndRemade) {
    GameObject* bullet = Template("Bullet");
    GameObject* spark = Template("Spark");
    const engine::Ref<GameObject> a = Request(bullet);
    GameObject* b = Request(bullet);
    a->SetActive(false);
    b->SetActive(false);
    engine::World& world = context.world();
    engine::Scene* level = world.CreateScene("Level");
    a->transform()->SetParent(world.CreateGameObject("Holder", level)->transform(), true);
    world.UnloadScene(level);
    ASSERT_FALSE(a);

    // The list was {a, b} with a dead. The dead entry is removed, b becomes the head and, being
    // inactive, is handed out again.
    EXPECT_EQ(Request(bullet), b) << "the dead head is skipped";
    EXPECT_EQ(ListOf(0), std::vector<GameObject*>{b});

    GameObject* s = Request(spark);
    // The pools are now {b} at 0 and {s} at 1. With b gone the first pool has no live copy and is
    // dropped by the next request, so Spark's pool moves to 0 and the new Bullet pool is appended
    // at 1.
    engine::Object::DestroyImmediate(b);
    GameObject* c = Request(bullet);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(manager->_Poollist.size(), 2u) << "the emptied pool went; the new one comes last";
    EXPECT_EQ(ListOf(0), std::vector<GameObject*>{s});
    EXPECT_EQ(ListOf(1), std::vector<GameObject*>{c});

    // The group takes its child c with it, so the Bullet pool is emptied as well. It was the last
    // pool, so its replacement gets index 1 again.
    engine::Object::DestroyImmediate(Group("Bullet"));
    GameObject* d = Request(bullet);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(Group("Bullet"), nullptr) << "the group is made again";
    EXPECT_EQ(d->transform()->parent(), Group("Bullet")->transform());
    EXPECT_EQ(ListOf(1), std::vector<GameObject*>{d});
}

TEST_F(PoolManagerTest, RenamingAPooledHeadChangesWhichPoolMatches) {
    GameObject* bullet = Template("Bullet");
    GameObject* spark = Template("Spark");
    GameObject* b = Request(bullet);
    GameObject* s = Request(spark);
    b->SetActive(false);
    s->SetActive(false);

    // The head of pool 0 is now named Spark, like the head of pool 1, although it was made from
    // the Bullet template.
    b->name("Spark");
    EXPECT_EQ(Request(spark), s) << "both heads are named Spark: the last pool wins";
    s->SetActive(false);
    // The heads are now Spark (b) and Ember (s). Since b was not handed out by the request above,
    // it is still inactive and can be given here.
    s->name("Ember");
    EXPECT_EQ(Request(spark), b) << "only the first pool's head is named Spark now";
    GameObject* fresh = Request(bullet);
    EXPECT_NE(fresh, b);
    EXPECT_EQ(manager->_Poollist.size(), 3u) << "no head is named Bullet any more";
}

// A copy handed out goes back under its group, wherever it was moved in between.
TEST_F(PoolManagerTest, AHandedOutCopyGoesBackUnderItsGroup) {
    GameObject* bullet = Template("Bullet");
    GameObject* copy = Request(bullet);
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    // The copy stays in its pool's list while it hangs elsewhere: membership depends on the list,
    // not on the parent.
    copy->transform()->SetParent(elsewhere->transform(), true);
    copy->SetActive(false);
    EXPECT_EQ(Request(bullet), copy);
    EXPECT_EQ(copy->transform()->parent(), Group("Bullet")->transform());
}

TEST_F(PoolManagerTest, TheValidatorFindsTwoDifferentTemplatesWithOneName) {
    GameObject* first = Template("Enemy");
    GameObject* second = Template("Enemy");
    GameObject* other = Template("Bullet");
    auto feed = [](const char* name, GameObject* made) {
        auto* spawner = GameObject::Create(name)->AddComponent<AutoSpawner>();
        spawner->_Prefab.Constance = made;
    };
    // Spawners A and B feed the very same object, which is no clash; it takes two different
    // objects with one name.
    feed("Spawner A", first);
    feed("Spawner B", first);
    feed("Spawner C", other);
    // As the validator sees it: a manager in the scene file, not woken (a woken one has moved to
    // the scene that survives loads).
    GameObject* unwoken = GameObject::Create("Pool");
    unwoken->SetActive(false);
    auto* checked = unwoken->AddComponent<PoolManager>();
    std::vector<std::string> warnings;
    checked->CollectWarnings(warnings);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(warnings.empty()) << warnings.front();

    feed("Spawner D", second);
    feed("Spawner E", second);
    // Four spawners feed the two Enemy templates, yet there is one warning for the name, quoting
    // the first feeder of each template: A and D.
    checked->CollectWarnings(warnings);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("'Enemy'"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("'Spawner A' and 'Spawner D'"), std::string::npos) << warnings[0];
}

TEST_F(PoolManagerTest, PoolUsersAreWarnedWhenNoManagerWillServeThem) {
    auto* spawner = GameObject::Create("Spawner")->AddComponent<AutoSpawner>();
    auto warningsOf = [spawner] {
        std::vector<std::string> warnings;
        PoolManager::WarnWhenMissing(*spawner, warnings);
        return warnings;
    };
    EXPECT_TRUE(warningsOf().empty()) << "a live instance serves every scene";
    // The fixture's manager pointer, and the helpers that go through it, must not be used after
    // this.
    engine::Object::DestroyImmediate(manager->gameObject());
    EXPECT_EQ(warningsOf().size(), 1u);
    engine::GameObject* unwoken = GameObject::Create("Pool");
    // Switched off before the component is added, so the manager does not wake and _Instance stays
    // empty. Its presence in the scene alone has to silence the warning.
    unwoken->SetActive(false);
    unwoken->AddComponent<PoolManager>();
    EXPECT_TRUE(warningsOf().empty()) << "the scene holds one, though it has not woken yet";
}

// The index against the lookup as defined: random requests for templates (two sharing a name),
// hand-backs, renames of pooled copies, templates and groups, copies and groups destroyed from
// outside, ClearPool and frames; after every step both give the same pool for every name, and a
// copy handed out is the walked pool's free head or a new copy in it, under the manager's last
// child of its name.
TEST_F(PoolManagerTest, TheIndexAlwaysGivesThePoolTheWalkGives) {
    const std::array<const char*, 5> names{"A", "B", "C", "D", "E"};
    // Two templates share A from the start, and none is named E until a rename makes one so.
    std::array<GameObject*, 5> templates{Template("A"), Template("A"), Template("B"), Template("C"), Template("D")};
    // The fixed seed repeats a failure at the same step. The distribution's results may still
    // differ between standard libraries, so nothing below relies on one exact sequence.
    std::mt19937 rng(20240611u);
    // An index from 0 to count - 1. The count must not be 0, which would wrap round to the largest
    // size_t; callers rule that out first.
    auto pick = [&rng](std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(rng); };
    // A random live copy from all pools, or null when there is none. Dead entries are skipped,
    // since a copy destroyed from outside can stay listed until a lookup removes it.
    auto anyCopy = [&]() -> GameObject* {
        std::vector<GameObject*> live;
        for (const poolType& pool : manager->_Poollist)
            for (const auto& copy : pool._list)
                if (copy) live.push_back(copy.Get());
        return live.empty() ? nullptr : live[pick(live.size())];
    };
    // Runs on after a match: renames can leave several groups with one name, and the last of them
    // is the one expected to receive copies.
    auto lastChildNamed = [&](const std::string& name) -> engine::Transform* {
        engine::Transform* found = nullptr;
        for (std::size_t i = 0; i < manager->transform()->childCount(); ++i)
            if (manager->transform()->GetChild(i)->gameObject()->name() == name)
                found = manager->transform()->GetChild(i);
        return found;
    };

    int requests = 0, rebuiltPools = 0;
    for (int step = 0; step < 3000; ++step) {
        // Shares out of 100: 45 requests, 22 hand-backs, 3 template renames, 12 copy renames, 8
        // destroyed copies, 3 destroyed groups, 1 group rename, 1 ClearPool and 5 frames.
        const std::size_t roll = pick(100);
        if (roll < 45) {
            GameObject* original = templates[pick(templates.size())];
            // The expected result is worked out before the request, which reorders lists and can
            // drop pools. A negative index means that no pool matches.
            const int32_t walked = PoolManagerTestAccess::Walk(*manager, original->name());
            GameObject* head = nullptr;
            if (walked >= 0)
                for (const auto& copy : manager->_Poollist[static_cast<std::size_t>(walked)]._list)
                    if ((head = copy.Get())) break;
            // Judged in the hierarchy, so a copy that is switched on but sits under an inactive
            // parent counts as free.
            const bool headFree = head && !head->activeInHierarchy();
            GameObject* made = Request(original);
            ASSERT_NE(made, nullptr);
            ASSERT_EQ(made->transform()->parent(), lastChildNamed(made->name())) << "step " << step;
            if (headFree) {
                ASSERT_EQ(made, head) << "step " << step;
            } else {
                ASSERT_NE(made, head) << "step " << step;
                // Found by object instead of by the walked index, because a lookup can drop
                // emptied pools and shift those behind them.
                const auto pool =
                    std::find_if(manager->_Poollist.begin(), manager->_Poollist.end(), [made](const poolType& p) {
                        return std::any_of(p._list.begin(), p._list.end(),
                                           [&](const auto& c) { return c.Get() == made; });
                    });
                ASSERT_NE(pool, manager->_Poollist.end());
                if (head)
                    ASSERT_TRUE(std::any_of(pool->_list.begin(), pool->_list.end(),
                                            [head](const auto& c) { return c.Get() == head; }))
                        << "the new copy joins the matching pool, step " << step;
                else
                    ASSERT_EQ(pool->_list.size(), 1u) << "a new pool, step " << step;
            }
            ++requests;
        } else if (roll < 67) {
            if (GameObject* copy = anyCopy()) copy->SetActive(false);
        } else if (roll < 70) {
            templates[pick(templates.size())]->name(names[pick(names.size())]);
        } else if (roll < 82) {
            if (GameObject* copy = anyCopy()) copy->name(names[pick(names.size())]);
        } else if (roll < 90) {
            if (GameObject* copy = anyCopy()) engine::Object::DestroyImmediate(copy);
        } else if (roll < 93) {
            if (manager->transform()->childCount() > 0)
                engine::Object::DestroyImmediate(
                    manager->transform()->GetChild(pick(manager->transform()->childCount()))->gameObject());
        } else if (roll < 94) {
            if (manager->transform()->childCount() > 0)
                manager->transform()
                    ->GetChild(pick(manager->transform()->childCount()))
                    ->gameObject()
                    ->name(names[pick(names.size())]);
        } else if (roll < 95) {
            manager->ClearPool();
        } else {
            context.Tick();
        }
        for (const char* name : names) {
            const int32_t walked = PoolManagerTestAccess::Walk(*manager, name);
            // A Ref of its own, not a reference into the list, because the indexed lookup below
            // may erase entries.
            engine::Ref<GameObject> walkedHead;
            if (walked >= 0)
                for (const auto& copy : manager->_Poollist[static_cast<std::size_t>(walked)]._list)
                    if (copy) {
                        walkedHead = copy;
                        break;
                    }
            const std::size_t poolsBefore = manager->_Poollist.size();
            const int32_t indexed = PoolManagerTestAccess::Indexed(*manager, name);
            // Adds 1 for each lookup that changed the number of pools.
            rebuiltPools += poolsBefore != manager->_Poollist.size();
            // Takes front() without skipping dead entries, so the indexed lookup must also have
            // cleared them from the front of the list.
            const engine::Ref<GameObject> indexedHead =
                indexed >= 0 ? manager->_Poollist[static_cast<std::size_t>(indexed)]._list.front()
                             : engine::Ref<GameObject>();
            // Heads are compared, not indices: once the second lookup drops a pool, the two
            // indices count against lists of different length.
            ASSERT_EQ(walkedHead.Get(), indexedHead.Get()) << "step " << step << ", name " << name;
        }
    }
    // At 45 in 100, 3000 steps give about 1350 requests, which leaves a wide margin for another
    // random sequence.
    EXPECT_GT(requests, 1000);
    EXPECT_GT(rebuiltPools, 0) << "the sequence emptied some pools";
}

}  // namespace
}  // namespace QuorvelGameKit::testing
