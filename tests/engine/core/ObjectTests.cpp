/*
 * Covers object identity and lookup: handles that go dead, instance ids, component and name
 * searches, scene membership and the ways of destroying things. The tests share a fixture whose
 * context supplies a fresh world and log for each test. Plain Destroy needs a tick of that context
 * before its effect can be checked, whereas DestroyImmediate can be checked on the next line. The
 * last test is a death test, because using a dead handle ends the process.
 */
#include <gtest/gtest.h>

#include "TestContext.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

class Marker : public Behaviour {};

struct IDamageable {
    virtual ~IDamageable() = default;
    virtual void TakeDamage(int amount) = 0;
};

// The interface is unrelated to Behaviour, so finding a crate through it requires a cross-cast
// rather than a plain upcast.
class Crate : public Behaviour, public IDamageable {
public:
    void TakeDamage(int amount) override { taken += amount; }
    int taken = 0;
};

class ObjectTest : public ::testing::Test {
protected:
    testing::TestContext context;
};

TEST_F(ObjectTest, HandleGoesDeadWhenItsObjectIsDestroyedAndStaysDeadAfterSlotReuse) {
    GameObject* first = GameObject::Create("first");
    Ref<GameObject> handle(first);
    Ref<Marker> marker(first->AddComponent<Marker>());
    ASSERT_TRUE(handle.IsLive());

    Object::Destroy(first);
    EXPECT_TRUE(handle.IsLive()) << "Destroy waits for the end of the frame";
    context.Tick();
    EXPECT_FALSE(handle.IsLive());
    // A component's handle dies along with the object that owned it.
    EXPECT_FALSE(marker.IsLive());
    EXPECT_TRUE(handle == nullptr);
    EXPECT_EQ(handle.Get(), nullptr);

    // The freed slots are handed out again; the old handles must not come back to life.
    GameObject* second = GameObject::Create("second");
    Ref<GameObject> fresh(second);
    EXPECT_FALSE(handle.IsLive());
    EXPECT_TRUE(fresh.IsLive());
    EXPECT_FALSE(handle == fresh);
}

TEST_F(ObjectTest, HandleEqualityTreatsEveryDeadHandleAsNull) {
    Ref<GameObject> a(GameObject::Create("a"));
    Ref<GameObject> alsoA(a.Get());
    Ref<GameObject> b(GameObject::Create("b"));
    EXPECT_TRUE(a == alsoA);
    EXPECT_FALSE(a == b);
    Object::DestroyImmediate(a.Get());
    Object::DestroyImmediate(b.Get());
    // The two handles referred to different objects and were unequal a moment ago; once both are
    // dead they count as null and so equal each other.
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a == Ref<GameObject>());
}

TEST_F(ObjectTest, InstanceIdsAreUniqueAndFindTheObject) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    EXPECT_NE(a->GetInstanceID(), b->GetInstanceID());
    // The transform is an object in its own right, with an id separate from its owner's.
    EXPECT_NE(a->GetInstanceID(), a->transform()->GetInstanceID());
    EXPECT_EQ(Object::FindObjectFromInstanceID(b->GetInstanceID()), b);
    const int32_t id = a->GetInstanceID();
    Object::DestroyImmediate(a);
    EXPECT_EQ(Object::FindObjectFromInstanceID(id), nullptr);
}

TEST_F(ObjectTest, ComponentsAnswerWithTheirObjectsNameAndTag) {
    GameObject* object = GameObject::Create("Crate");
    object->tag("Player");
    Marker* marker = object->AddComponent<Marker>();
    EXPECT_EQ(marker->name(), "Crate");
    EXPECT_TRUE(marker->CompareTag("Player"));
    // Renaming through a component changes the object, since the name belongs to the object and
    // not to the marker.
    marker->name("Renamed");
    EXPECT_EQ(object->name(), "Renamed");
}

TEST_F(ObjectTest, GetComponentFindsInterfacesAndSkipsInactiveChildrenUnlessAsked) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(root->transform());
    Crate* crate = child->AddComponent<Crate>();

    // GetComponent looks at the root alone, while the InChildren variant goes on down to the
    // crate.
    EXPECT_EQ(root->GetComponent<IDamageable>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<IDamageable>(), crate);
    EXPECT_EQ(child->GetComponentInParent<Transform>(), child->transform());
    // The search includes the object it starts from: one transform from the root and one from the
    // child.
    EXPECT_EQ(root->GetComponentsInChildren<Transform>().size(), 2u);

    child->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Crate>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Crate>(true), crate);

    // A handle can be typed by the interface alone, and calls through it reach the crate.
    Ref<IDamageable> damageable(crate);
    damageable->TakeDamage(3);
    EXPECT_EQ(crate->taken, 3);
}

TEST_F(ObjectTest, FindSeesOnlyActiveObjectsAndFollowsPaths) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("Panel");
    panel->transform()->SetParent(canvas->transform());
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);

    EXPECT_EQ(GameObject::Find("Canvas"), canvas);
    EXPECT_EQ(GameObject::Find("Panel"), panel);
    EXPECT_EQ(GameObject::Find("Canvas/Panel"), panel);
    // Panel sits below Canvas, so it is not a root, although its bare name found it above.
    EXPECT_EQ(GameObject::Find("/Panel"), nullptr) << "a leading slash anchors at the roots";
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(GameObject::Find("Nobody"), nullptr);

    panel->tag("Finish");
    EXPECT_EQ(GameObject::FindWithTag("Finish"), panel);
    // Only Canvas counts: Panel has just been given another tag, and Hidden is inactive.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Untagged").size(), 1u);
}

TEST_F(ObjectTest, DontDestroyOnLoadMovesRootsOnlyAndSurvivesSceneUnload) {
    GameObject* manager = GameObject::Create("Manager");
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(manager->transform());
    GameObject* level = GameObject::Create("Level");
    Scene* levelScene = context.world().activeScene();

    // The child has a parent, so the request is refused with a log message and it stays where it
    // is.
    Object::DontDestroyOnLoad(child);
    EXPECT_TRUE(context.log().Contains("only works for root objects"));
    // A component may stand in for its object, and the child follows its root into the other
    // scene.
    Object::DontDestroyOnLoad(manager->transform());
    EXPECT_EQ(manager->scene(), context.world().dontDestroyOnLoadScene());
    EXPECT_EQ(child->scene(), manager->scene());

    Ref<GameObject> levelHandle(level);
    // The scene pointer was taken before the move; unloading it destroys Level but not Manager or
    // its child, which no longer belong to it.
    context.world().UnloadScene(levelScene);
    EXPECT_FALSE(levelHandle.IsLive());
    EXPECT_EQ(GameObject::Find("Manager/Child"), child);
}

TEST_F(ObjectTest, DestroyingATransformIsRefused) {
    GameObject* object = GameObject::Create("keep");
    // Refused with a log message that mentions the transform, and the object survives the tick as
    // a whole.
    Object::Destroy(object->transform());
    context.Tick();
    EXPECT_TRUE(Ref<GameObject>(object).IsLive());
    EXPECT_TRUE(context.log().Contains("Transform"));
}

TEST_F(ObjectTest, DelayedDestroyWaitsForGameTime) {
    Ref<GameObject> object(GameObject::Create("soon"));
    Object::Destroy(object.Get(), 0.1f);
    // With frames of 0.02 s, four ticks reach 0.08 s and two more reach 0.12 s. The fifth, right
    // at the 0.1 s limit, goes unchecked because rounding could tip it either way.
    context.Tick(4);
    EXPECT_TRUE(object.IsLive());
    context.Tick(2);
    EXPECT_FALSE(object.IsLive());
}

TEST_F(ObjectTest, RemovingOneComponentKeepsTheOthers) {
    GameObject* object = GameObject::Create("o");
    Marker* first = object->AddComponent<Marker>();
    Crate* second = object->AddComponent<Crate>();
    Object::DestroyImmediate(first);
    EXPECT_EQ(object->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(object->GetComponent<Crate>(), second);
    // The transform that comes with an object is counted too, so one crate makes two.
    EXPECT_EQ(object->ComponentCount(), 2u) << "transform and crate";
}

using ObjectDeathTest = ObjectTest;

// The alias gives the suite a name ending in DeathTest, which GoogleTest runs ahead of the other
// suites.
TEST_F(ObjectDeathTest, DereferencingADeadHandleStopsNamingTheType) {
    // In this style the child process starts the test binary anew and runs this test up to the
    // death statement, instead of only forking a process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Ref<Crate> crate(GameObject::Create("c")->AddComponent<Crate>());
    Object::DestroyImmediate(crate->gameObject());
    // The pattern is a regular expression matched against the error output, so the parentheses of
    // the type name need escaping.
    EXPECT_DEATH(crate->TakeDamage(1), "dead Ref<engine::\\(anonymous namespace\\)::Crate>");
}

}  // namespace
}  // namespace engine
