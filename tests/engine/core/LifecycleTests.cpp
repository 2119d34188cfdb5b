/*
 * Pins down the order in which behaviours receive their lifecycle moments. A scenario builds
 * objects through a Stage, whose recorders append to one shared journal, and the parameterized
 * test compares that journal with the expected list. Frames are marked by a bar, so an entry's
 * place also tells whether it came from setup, from inside a frame or from a change between
 * frames. Hooks on the recorders let a scenario add, destroy or toggle things in the middle of a
 * pass. A separate test at the end covers activations nested inside one another.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestContext.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// Writes "<label>.<Moment>" for every moment it receives; hooks let a scenario act from inside
// a moment.
class Recorder : public Behaviour {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        // The entry is written before the hook runs, so whatever the hook sets off appears after
        // the moment that caused it.
        Note("Start");
        if (onStart) onStart(*this);
    }
    void FixedUpdate() override {
        Note("FixedUpdate");
        if (onFixedUpdate) onFixedUpdate(*this);
    }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    Journal* journal = nullptr;
    std::string label;
    std::function<void(Recorder&)> onStart;
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onFixedUpdate;

private:
    void Note(const char* moment) {
        // Without a journal the moment is dropped silently.
        if (journal) journal->push_back(label + "." + moment);
    }
};

struct Stage {
    Journal journal;  // outlives the world, whose teardown still sends moments
    testing::TestContext context;

    Recorder* Add(GameObject* object, std::string label) {
        // The label must be in place before Awake, which AddComponent sends at once.
        pendingLabel = std::move(label);
        return Attach(object);
    }
    // The object is parented and switched before it is returned, hence before a scenario can
    // attach a recorder, so neither step shows up in the journal.
    GameObject* Make(const std::string& label, Transform* parent = nullptr, bool active = true) {
        GameObject* object = GameObject::Create(label);
        if (parent) object->transform()->SetParent(parent);
        object->SetActive(active);
        return object;
    }
    void Frame() {
        // The bar goes in before the tick: entries after it belong to this frame, or to changes
        // made between this frame and the next.
        journal.push_back("|");
        context.Tick();
    }

    std::string pendingLabel;

private:
    // Only declared here, because the body needs LabelledRecorder, which in turn needs the
    // complete Stage.
    Recorder* Attach(GameObject* object);
};

// A recorder subclass that picks up the stage's label in its constructor, so that even the
// moments sent inside AddComponent are attributed.
Stage* currentStage = nullptr;
class LabelledRecorder : public Recorder {
public:
    LabelledRecorder() {
        journal = &currentStage->journal;
        // A copy, so the next Add can overwrite the pending label without renaming recorders that
        // already exist.
        label = currentStage->pendingLabel;
    }
};

Recorder* Stage::Attach(GameObject* object) {
    // Must be set before AddComponent, since the recorder's constructor reads through this
    // pointer. Setting it on every call keeps it from pointing at the stage of an earlier test.
    currentStage = this;
    return object->AddComponent<LabelledRecorder>();
}

struct Scenario {
    const char* name;
    std::function<void(Stage&)> run;
    Journal expected;
    // GoogleTest finds this by argument-dependent lookup and prints the scenario's name instead of
    // the raw bytes of the struct.
    friend void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }
};

class LifecycleTest : public ::testing::TestWithParam<Scenario> {};

TEST_P(LifecycleTest, MomentsArriveInOrder) {
    Stage stage;
    GetParam().run(stage);
    // The comparison happens while the stage is still alive, so the OnDisable and OnDestroy sent
    // by the world's teardown are not part of the expected lists.
    EXPECT_EQ(stage.journal, GetParam().expected);
}

const Scenario kScenarios[] = {
    {"CreatedActive",
     [](Stage& s) {
         // Two frames show that Start comes once, ahead of the first FixedUpdate, and is absent
         // from the second frame.
         s.Add(s.Make("A"), "A");
         s.Frame();
         s.Frame();
     },
     {"A.Awake", "A.OnEnable", "|", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate", "|", "A.FixedUpdate",
      "A.Update", "A.LateUpdate"}},

    {"CreatedInactiveAwakesOnFirstActivation",
     [](Stage& s) {
         // Adding a component to an inactive object sends nothing, so the first frame stays empty.
         // Awake and OnEnable come from SetActive itself, while Start waits for the next frame.
         GameObject* a = s.Make("A", nullptr, false);
         s.Add(a, "A");
         s.Frame();
         a->SetActive(true);
         s.Frame();
     },
     {"|", "A.Awake", "A.OnEnable", "|", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}},

    {"DeactivatingParentDisablesChildren",
     [](Stage& s) {
         // Only the parent is toggled, yet both recorders respond, parent before child. The middle
         // frame is empty, and after reactivation neither Awake nor Start is repeated.
         GameObject* p = s.Make("P");
         GameObject* c = s.Make("C", p->transform());
         s.Add(p, "P");
         s.Add(c, "C");
         s.Frame();
         p->SetActive(false);
         s.Frame();
         p->SetActive(true);
         s.Frame();
     },
     {"P.Awake",
      "P.OnEnable",
      "C.Awake",
      "C.OnEnable",
      "|",
      "P.Start",
      "C.Start",
      "P.FixedUpdate",
      "C.FixedUpdate",
      "P.Update",
      "C.Update",
      "P.LateUpdate",
      "C.LateUpdate",
      "P.OnDisable",
      "C.OnDisable",
      "|",
      "P.OnEnable",
      "C.OnEnable",
      "|",
      "P.FixedUpdate",
      "C.FixedUpdate",
      "P.Update",
      "C.Update",
      "P.LateUpdate",
      "C.LateUpdate"}},

    {"InactiveChildStaysQuietWhileParentToggles",
     [](Stage& s) {
         GameObject* p = s.Make("P");
         GameObject* c = s.Make("C", p->transform(), false);
         s.Add(c, "C");
         // With the parent off, the child's own switch has no effect yet; its Awake arrives only
         // when the parent comes back. The parent carries no recorder, so the journal holds the
         // child's entries alone.
         p->SetActive(false);
         c->SetActive(true);  // still inactive in the hierarchy
         s.Frame();
         p->SetActive(true);
         s.Frame();
     },
     {"|", "C.Awake", "C.OnEnable", "|", "C.Start", "C.FixedUpdate", "C.Update", "C.LateUpdate"}},

    {"ComponentAddedDuringUpdateStartsNextFrame",
     [](Stage& s) {
         Recorder* a = s.Add(s.Make("A"), "A");
         // B receives Awake and OnEnable at once, inside A's Update, but gets neither Update nor
         // LateUpdate in this frame. Its Start opens the following one.
         a->onUpdate = [&s](Recorder& self) {
             self.onUpdate = nullptr;
             s.Add(s.Make("B"), "B");
         };
         s.Frame();
         s.Frame();
     },
     {"A.Awake", "A.OnEnable", "|", "A.Start", "A.FixedUpdate", "A.Update", "B.Awake", "B.OnEnable", "A.LateUpdate",
      "|", "B.Start", "A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}},

    {"ComponentAddedDuringStartStartsNextFrame",
     [](Stage& s) {
         Recorder* a = s.Add(s.Make("A"), "A");
         // The Start pass does not pick up components added while it runs, so B's Start moves to
         // the second frame even though A's was still in progress.
         a->onStart = [&s](Recorder&) { s.Add(s.Make("B"), "B"); };
         s.Frame();
         s.Frame();
     },
     {"A.Awake", "A.OnEnable", "|", "A.Start", "B.Awake", "B.OnEnable", "A.FixedUpdate", "A.Update", "A.LateUpdate",
      "|", "B.Start", "A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}},

    {"DestroyOtherDuringUpdateTakesEffectAtEndOfFrame",
     [](Stage& s) {
         Recorder* a = s.Add(s.Make("A"), "A");
         GameObject* b = s.Make("B");
         s.Add(b, "B");
         s.Frame();
         a->onUpdate = [b](Recorder& self) {
             self.onUpdate = nullptr;
             // B is only marked here: it still gets its Update and LateUpdate, and then OnDisable
             // and OnDestroy at the end of the same frame. The third frame belongs to A alone.
             Object::Destroy(b);
         };
         s.Frame();
         s.Frame();
     },
     {"A.Awake",
      "A.OnEnable",
      "B.Awake",
      "B.OnEnable",
      "|",
      "A.Start",
      "B.Start",
      "A.FixedUpdate",
      "B.FixedUpdate",
      "A.Update",
      "B.Update",
      "A.LateUpdate",
      "B.LateUpdate",
      "|",
      "A.FixedUpdate",
      "B.FixedUpdate",
      "A.Update",
      "B.Update",
      "A.LateUpdate",
      "B.LateUpdate",
      "B.OnDisable",
      "B.OnDestroy",
      "|",
      "A.FixedUpdate",
      "A.Update",
      "A.LateUpdate"}},

    {"DestroyImmediateDuringUpdateSkipsTheRestOfTheFrame",
     [](Stage& s) {
         Recorder* a = s.Add(s.Make("A"), "A");
         GameObject* b = s.Make("B");
         s.Add(b, "B");
         s.Frame();
         a->onUpdate = [b](Recorder& self) {
             self.onUpdate = nullptr;
             // Unlike Destroy, this sends OnDisable and OnDestroy on the spot, between A's Update
             // and LateUpdate. B's turn in the running pass has not come yet and must be dropped,
             // as must its LateUpdate.
             Object::DestroyImmediate(b);
         };
         s.Frame();
     },
     {"A.Awake",
      "A.OnEnable",
      "B.Awake",
      "B.OnEnable",
      "|",
      "A.Start",
      "B.Start",
      "A.FixedUpdate",
      "B.FixedUpdate",
      "A.Update",
      "B.Update",
      "A.LateUpdate",
      "B.LateUpdate",
      "|",
      "A.FixedUpdate",
      "B.FixedUpdate",
      "A.Update",
      "B.OnDisable",
      "B.OnDestroy",
      "A.LateUpdate"}},

    {"DestroyingParentDestroysChildren",
     [](Stage& s) {
         GameObject* p = s.Make("P");
         GameObject* c = s.Make("C", p->transform());
         s.Add(p, "P");
         s.Add(c, "C");
         // Called before the first frame, yet both objects still live through that whole frame,
         // Start included. The teardown then goes through the hierarchy twice: OnDisable for
         // parent and child, and after that OnDestroy for both.
         Object::Destroy(p);
         s.Frame();
         s.Frame();
     },
     {"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable", "|", "P.Start", "C.Start", "P.FixedUpdate", "C.FixedUpdate",
      "P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate", "P.OnDisable", "C.OnDisable", "P.OnDestroy",
      "C.OnDestroy", "|"}},

    {"ReenabledComponentDoesNotStartAgain",
     [](Stage& s) {
         Recorder* a = s.Add(s.Make("A"), "A");
         s.Frame();
         // Toggling the component rather than its object takes effect at once as well, so
         // OnDisable and OnEnable fall between the frames. Start has already been sent and does
         // not come again.
         a->enabled(false);
         s.Frame();
         a->enabled(true);
         s.Frame();
     },
     {"A.Awake", "A.OnEnable", "|", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate", "A.OnDisable", "|",
      "A.OnEnable", "|", "A.FixedUpdate", "A.Update", "A.LateUpdate"}},

    {"DisabledComponentAwakesButIsNotEnabled",
     [](Stage& s) {
         GameObject* a = s.Make("A", nullptr, false);
         Recorder* r = s.Add(a, "A");
         // Awake depends on the object becoming active, not on the component being enabled.
         // OnEnable and Start are held back until the component is switched on.
         r->enabled(false);
         a->SetActive(true);
         s.Frame();
         r->enabled(true);
         s.Frame();
     },
     {"A.Awake", "|", "A.OnEnable", "|", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}},

    {"ToggledLaterInThePassIsNotSkipped",
     [](Stage& s) {
         Recorder* a = s.Add(s.Make("A"), "A");
         Recorder* b = s.Add(s.Make("B"), "B");
         s.Frame();
         a->onUpdate = [b](Recorder& self) {
             self.onUpdate = nullptr;
             // B is taken out and put back before its turn in the Update pass. It must still get
             // exactly one Update, right after the OnDisable and OnEnable pair.
             b->enabled(false);
             b->enabled(true);
         };
         s.Frame();
     },
     {"A.Awake",
      "A.OnEnable",
      "B.Awake",
      "B.OnEnable",
      "|",
      "A.Start",
      "B.Start",
      "A.FixedUpdate",
      "B.FixedUpdate",
      "A.Update",
      "B.Update",
      "A.LateUpdate",
      "B.LateUpdate",
      "|",
      "A.FixedUpdate",
      "B.FixedUpdate",
      "A.Update",
      "B.OnDisable",
      "B.OnEnable",
      "B.Update",
      "A.LateUpdate",
      "B.LateUpdate"}},

    {"ToggledEarlierInThePassIsNotCalledTwice",
     [](Stage& s) {
         Recorder* a = s.Add(s.Make("A"), "A");
         Recorder* b = s.Add(s.Make("B"), "B");
         s.Frame();
         b->onUpdate = [a](Recorder& self) {
             self.onUpdate = nullptr;
             // A has already had its Update, so being re-enabled must not earn it a second one in
             // this pass. It does rejoin at the back of the order, which is why B's LateUpdate now
             // comes before A's.
             a->enabled(false);
             a->enabled(true);
         };
         s.Frame();
     },
     {"A.Awake",
      "A.OnEnable",
      "B.Awake",
      "B.OnEnable",
      "|",
      "A.Start",
      "B.Start",
      "A.FixedUpdate",
      "B.FixedUpdate",
      "A.Update",
      "B.Update",
      "A.LateUpdate",
      "B.LateUpdate",
      "|",
      "A.FixedUpdate",
      "B.FixedUpdate",
      "A.Update",
      "B.Update",
      "A.OnDisable",
      "A.OnEnable",
      "B.LateUpdate",
      "A.LateUpdate"}},

    {"ComponentAddedDuringFixedUpdateWaitsForNextFrame",
     [](Stage& s) {
         Recorder* a = s.Add(s.Make("A"), "A");
         s.Frame();
         a->onFixedUpdate = [&s](Recorder& self) {
             self.onFixedUpdate = nullptr;
             s.Add(s.Make("B"), "B");
         };
         // Two fixed steps in this frame: the newcomer gets neither of them, nor this Update.
         s.context.frameTime = 0.04f;
         s.Frame();
         // Back to one fixed step a frame, so the last part of the journal shows B joining with a
         // single FixedUpdate.
         s.context.frameTime = 0.02f;
         s.Frame();
     },
     {"A.Awake",
      "A.OnEnable",
      "|",
      "A.Start",
      "A.FixedUpdate",
      "A.Update",
      "A.LateUpdate",
      "|",
      "A.FixedUpdate",
      "B.Awake",
      "B.OnEnable",
      "A.FixedUpdate",
      "A.Update",
      "A.LateUpdate",
      "|",
      "B.Start",
      "A.FixedUpdate",
      "B.FixedUpdate",
      "A.Update",
      "B.Update",
      "A.LateUpdate",
      "B.LateUpdate"}},

    {"SelfDestroyImmediateInsideUpdate",
     [](Stage& s) {
         Recorder* a = s.Add(s.Make("A"), "A");
         // The rest of the frame is lost to A as well: no LateUpdate follows OnDestroy, and the
         // second frame is empty.
         a->onUpdate = [](Recorder& self) { Object::DestroyImmediate(self.gameObject()); };
         s.Frame();
         s.Frame();
     },
     {"A.Awake", "A.OnEnable", "|", "A.Start", "A.FixedUpdate", "A.Update", "A.OnDisable", "A.OnDestroy", "|"}},
};

// Scenario names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scenarios, LifecycleTest, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

// Activates the next object of a chain when it is itself activated, so one activation walks
// down a chain of hierarchies, each walk nested in the one before.
class ChainLink : public Behaviour {
public:
    Ref<GameObject> next;
    void OnEnable() override {
        ++enables;
        // The last link has no next object, which ends the chain. Otherwise this call returns only
        // after the remainder of the chain has been activated, so the depth of nesting grows with
        // the length.
        if (GameObject* object = next.Get()) object->SetActive(true);
    }
    int enables = 0;
};

TEST(NestedActivation, AChainDeeperThanAnyBeforeActivatesEveryLink) {
    testing::TestContext context;
    // A short chain first, so the walks' buffers exist for a few levels and must grow later.
    for (int length : {2, 40}) {
        std::vector<ChainLink*> links;
        GameObject* previous = nullptr;
        for (int i = 0; i < length; ++i) {
            GameObject* object = GameObject::Create("Link");
            // The children give each activation walk further objects to visit around the nested
            // one.
            for (int child = 0; child < 3; ++child)
                GameObject::Create("Child")->transform()->SetParent(object->transform());
            // Switched off before the link is added, so OnEnable cannot run while the chain is
            // still being wired and the counts start at zero.
            object->SetActive(false);
            ChainLink* link = object->AddComponent<ChainLink>();
            if (previous) previous->GetComponent<ChainLink>()->next = object;
            previous = object;
            links.push_back(link);
        }
        // One call must reach the whole chain; in the second round that means 40 activations
        // nested inside one another.
        links.front()->gameObject()->SetActive(true);
        for (ChainLink* link : links) {
            EXPECT_TRUE(link->gameObject()->activeInHierarchy());
            // A count of 0 would mean the walk lost a link, and 2 that it visited one twice.
            EXPECT_EQ(link->enables, 1);
        }
    }
}

}  // namespace
}  // namespace engine
