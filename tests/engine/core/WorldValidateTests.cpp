// World::Validate stops at a broken frame list or hierarchy and says which rule and which object.
// Every world test runs it after each frame and sees it pass; here the structures are broken on
// purpose, through the world's test access, with the assert redirected to throw.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "TestContext.h"
#include "engine/core/Assert.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

// Hands out references into the live structures, so a write through them changes one field and
// leaves the related indexes and hole records as they were. That is what lets a test break a
// single rule.
struct WorldTestAccess {
    // The list of the class-th class to join `which` (Walker, then Runner, below).
    static auto& List(World& world, FrameList which, std::size_t nth) {
        return *world.frameLists_[World::Index(which)].classes[nth];
    }
    static void AddToList(World& world, FrameList which, Component* component) { world.AddToList(which, component); }
    static void RemoveFromList(World& world, FrameList which, Component* component) {
        world.RemoveFromList(which, component);
    }
    // Changing this vector directly leaves the child's own parent and sibling index alone.
    static std::vector<Transform*>& Children(GameObject* object) { return object->transform()->children_.entries_; }
    static uint32_t& FirstHole(GameObject* object) { return object->transform()->children_.firstHole_; }
    static uint32_t& SiblingIndex(GameObject* object) { return object->transform()->siblingIndex_; }
};

namespace {

using Access = WorldTestAccess;

// Walker and Runner have the same body but must stay separate types, because the world keeps one
// list per class and the tests need two.
class Walker : public Behaviour {
public:
    void Update() override { ++steps; }
    int steps = 0;
};

class Runner : public Behaviour {
public:
    void Update() override { ++steps; }
    int steps = 0;
};

// Four objects whose Update list holds Walker's list [A, B] and Runner's [C], with D started and
// then disabled, and a parent P with a child K beside a lone Q.
struct Built {
    // Creation order matters here: A comes first, so Walker's list is number 0 and Runner's number
    // 1, and A is also entry 0 among the scene's roots.
    Built() {
        a = GameObject::Create("A")->AddComponent<Walker>();
        b = GameObject::Create("B")->AddComponent<Walker>();
        c = GameObject::Create("C")->AddComponent<Runner>();
        d = GameObject::Create("D")->AddComponent<Walker>();
        p = GameObject::Create("P");
        k = GameObject::Create("K");
        k->transform()->SetParent(p->transform());
        q = GameObject::Create("Q");
        // D has to go through a frame before it is disabled, so that being disabled is the one
        // reason it does not belong in the Update list.
        context.Tick();
        d->enabled(false);
        context.Tick();  // closes the hole D left
    }
    World& world() { return context.world(); }
    auto& updates() { return Access::List(world(), FrameList::Update, 0); }
    auto& runnerUpdates() { return Access::List(world(), FrameList::Update, 1); }

    testing::TestContext context;
    Walker* a;
    Walker* b;
    Runner* c;
    Walker* d;
    GameObject* p;
    GameObject* k;
    GameObject* q;
};

// One way to break the world, with its undoing. The name doubles as the test's name suffix, so it
// must be unique and hold just letters, digits or underscores.
struct Corruption {
    const char* name;
    std::function<void(Built&)> inflict;
    // Has to restore the exact earlier state, because the same world is validated again and run
    // for another frame.
    std::function<void(Built&)> mend;
    const char* rule;     // part of the message
    const char* subject;  // the object or list it names
    // GoogleTest finds this by argument-dependent lookup and prints the name in place of the
    // struct's raw bytes.
    friend void PrintTo(const Corruption& corruption, std::ostream* out) { *out << corruption.name; }
};

// Each case breaks one relation. After the swap, for example, A still keeps index 0 while entry 0
// holds B, hence the (0) in the expected message. For a list without holes, firstHole is SIZE_MAX
// in a class list and UINT32_MAX among children, which is what the mends write back.
const Corruption kCorruptions[] = {
    {"EntriesSwappedBehindTheirIndexes", [](Built& w) { std::swap(w.updates().entries[0], w.updates().entries[1]); },
     [](Built& w) { std::swap(w.updates().entries[0], w.updates().entries[1]); },
     "Update list: a component's index (0) points at its own entry", "Walker on 'A'"},
    {"AComponentInAnotherClassesList", [](Built& w) { w.updates().entries.push_back(w.c); },
     [](Built& w) { w.updates().entries.pop_back(); }, "every component in a class's list is of that class",
     "Runner on 'C'"},
    {"AClassListWithoutItsLoop", [](Built& w) { w.runnerUpdates().call = nullptr; },
     [](Built& w) {
         // The old pointer was not saved, so it is taken again from Runner's table, at the entry
         // for Update.
         w.runnerUpdates().call = kMomentTableOf<Runner>.runs[static_cast<std::size_t>(FrameList::Update)];
     },
     "every class list of a per-frame list has its class's loop", "Update list"},
    {"AHoleThatIsNotThere", [](Built& w) { w.updates().firstHole = 1; },
     [](Built& w) { w.updates().firstHole = SIZE_MAX; }, "the first hole a list keeps is its first null entry",
     "Update list: keeps 1, first null at none"},
    {"ADisabledComponentInTheUpdateList", [](Built& w) { Access::AddToList(w.world(), FrameList::Update, w.d); },
     [](Built& w) { Access::RemoveFromList(w.world(), FrameList::Update, w.d); },
     "Update list: a component is in it exactly when it runs, has started and overrides that moment (it is in it)",
     "Walker on 'D'"},
    {"AChildListedBySecondParent", [](Built& w) { Access::Children(w.q).push_back(w.k->transform()); },
     [](Built& w) { Access::Children(w.q).pop_back(); }, "the scenes' roots and children reach each object once",
     "'P/K'"},
    {"ARootKeepingAnotherSiblingIndex", [](Built& w) { Access::SiblingIndex(w.a->gameObject()) = 1; },
     [](Built& w) { Access::SiblingIndex(w.a->gameObject()) = 0; },
     "a sibling list's entry 0 keeps that index (it keeps 1)", "roots of scene 'Untitled', entry 'A'"},
    {"AHoleThatIsNotInTheChildren", [](Built& w) { Access::FirstHole(w.p) = 0; },
     [](Built& w) { Access::FirstHole(w.p) = UINT32_MAX; }, "a sibling list counts its holes and keeps the first",
     "children of 'P'"},
};

class WorldValidateTest : public ::testing::TestWithParam<Corruption> {
protected:
    void SetUp() override {
        // Throwing carries the message out of Validate and stops it at the first broken rule.
        // TearDown must put the handler back, or later tests would run with this one.
        SetAssertHandler([](const std::string& message, const char*, int) { throw std::logic_error(message); });
    }
    void TearDown() override { ResetAssertHandler(); }
};

TEST_P(WorldValidateTest, StopsAtTheBrokenRuleAndNamesIt) {
#if !defined(QUORVEL_WORLD_VALIDATION)
    // The skip returns from the test body, so nothing below it runs in such a build.
    GTEST_SKIP() << "built without QUORVEL_WORLD_VALIDATION: Validate checks nothing";
#endif
    Built built;
    const Corruption& corruption = GetParam();
    corruption.inflict(built);
    // Stays empty if Validate does not throw, and both substring checks then fail.
    std::string message;
    try {
        built.world().Validate();
    } catch (const std::logic_error& error) {
        message = error.what();
    }
    // These checks are non-fatal, so the mend still runs after a mismatch and the world is whole
    // again before it is torn down.
    EXPECT_THAT(message, ::testing::HasSubstr(corruption.rule));
    EXPECT_THAT(message, ::testing::HasSubstr(corruption.subject));
    corruption.mend(built);
    EXPECT_NO_THROW(built.world().Validate()) << "mended";
    built.context.Tick();
    // Two frames in Built and one here give A, B and C three steps each. An entry lost or doubled
    // by the mend would change the sum; D is left out of it.
    EXPECT_EQ(built.a->steps + built.b->steps + built.c->steps, 9);
}

INSTANTIATE_TEST_SUITE_P(Corruptions, WorldValidateTest, ::testing::ValuesIn(kCorruptions),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
