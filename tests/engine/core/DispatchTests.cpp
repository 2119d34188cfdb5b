// The frame lists call components of several classes in the order they entered the list,
// whatever classes they are, through every change of the list between and during passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "TestContext.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

std::vector<std::string>* journal = nullptr;

void Note(const Component& component, const char* moment) {
    if (journal) journal->push_back(component.gameObject()->name() + "." + moment);
}

class Alpha : public Behaviour {
public:
    void Update() override {
        Note(*this, "Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note(*this, "LateUpdate"); }
    std::function<void()> onUpdate;
};

class Beta : public Behaviour {
public:
    void Update() override { Note(*this, "Update"); }
};

// Its moments cannot be named from outside the class.
class Gamma : public Behaviour {
private:
    void Update() override { Note(*this, "Update"); }
    void LateUpdate() override { Note(*this, "LateUpdate"); }
};

// Only in the late list.
class Delta : public Behaviour {
public:
    void LateUpdate() override { Note(*this, "LateUpdate"); }
};

constexpr int kClasses = 4;

Behaviour* AddOfClass(GameObject* object, int kind) {
    switch (kind) {
        case 0:
            return object->AddComponent<Alpha>();
        case 1:
            return object->AddComponent<Beta>();
        case 2:
            return object->AddComponent<Gamma>();
        default:
            return object->AddComponent<Delta>();
    }
}
bool HasUpdate(int kind) { return kind != 3; }
bool HasLateUpdate(int kind) { return kind != 1; }

// What the lists should hold: a component joins at the end of a list when it starts or, once
// started, when it is enabled again; it leaves when it is disabled or destroyed.
struct Model {
    struct Entry {
        std::string name;
        int kind;
    };
    std::vector<Entry> update;
    std::vector<Entry> late;
    std::vector<Entry> starting;

    void Join(const Entry& entry) {
        if (HasUpdate(entry.kind)) update.push_back(entry);
        if (HasLateUpdate(entry.kind)) late.push_back(entry);
    }
    void Leave(const std::string& name) {
        for (auto* list : {&update, &late, &starting})
            std::erase_if(*list, [&name](const Entry& entry) { return entry.name == name; });
    }
    std::vector<std::string> Frame() {
        for (const Entry& entry : starting) Join(entry);
        starting.clear();
        std::vector<std::string> calls;
        for (const Entry& entry : update) calls.push_back(entry.name + ".Update");
        for (const Entry& entry : late) calls.push_back(entry.name + ".LateUpdate");
        return calls;
    }
};

TEST(Dispatch, MixedClassesAreCalledInListOrderThroughRandomChanges) {
    testing::TestContext context;
    std::vector<std::string> calls;
    journal = &calls;
    struct Live {
        Behaviour* component;
        int kind;
        bool started;
    };
    std::vector<Live> live;
    Model model;
    std::mt19937 random(20261223);
    int made = 0;

    for (int frame = 0; frame < 200; ++frame) {
        const int changes = static_cast<int>(random() % 6);
        for (int change = 0; change < changes; ++change) {
            const unsigned what = random() % 4;
            if (what == 0 || live.empty()) {
                const int kind = static_cast<int>(random() % kClasses);
                const std::string name = "C" + std::to_string(made++);
                Behaviour* component = AddOfClass(GameObject::Create(name), kind);
                live.push_back({component, kind, false});
                model.starting.push_back({name, kind});
                continue;
            }
            Live& target = live[random() % live.size()];
            const std::string name = target.component->gameObject()->name();
            if (what == 3) {
                model.Leave(name);
                Object::DestroyImmediate(target.component->gameObject());
                target = live.back();
                live.pop_back();
            } else if (target.component->enabled()) {
                target.component->enabled(false);
                model.Leave(name);
            } else {
                target.component->enabled(true);
                if (target.started)
                    model.Join({name, target.kind});
                else
                    model.starting.push_back({name, target.kind});
            }
        }
        calls.clear();
        context.Tick();
        ASSERT_EQ(calls, model.Frame()) << "frame " << frame;
        for (Live& entry : live) entry.started = entry.started || entry.component->enabled();
    }
    journal = nullptr;
}

TEST(Dispatch, ChangesDuringAPassAcrossClasses) {
    testing::TestContext context;
    std::vector<std::string> calls;
    journal = &calls;
    auto* first = GameObject::Create("A1")->AddComponent<Alpha>();
    auto* disabledLater = GameObject::Create("B1")->AddComponent<Beta>();
    auto* destroyedLater = GameObject::Create("A2")->AddComponent<Alpha>();
    auto* reEnabled = GameObject::Create("G1")->AddComponent<Gamma>();
    GameObject::Create("A3")->AddComponent<Alpha>();
    context.Tick();
    reEnabled->enabled(false);
    GameObject* added = nullptr;
    bool acted = false;
    first->onUpdate = [&] {
        if (acted) return;
        acted = true;
        disabledLater->enabled(false);
        Object::DestroyImmediate(destroyedLater->gameObject());
        reEnabled->enabled(true);
        added = GameObject::Create("B2");
        added->AddComponent<Beta>();
    };
    calls.clear();
    context.Tick();
    // The re-enabled component has started, so it is called at the end of this pass; the new one
    // waits for its Start in the next frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"A1.Update", "A3.Update", "G1.Update", "A1.LateUpdate", "A3.LateUpdate",
                                               "G1.LateUpdate"}));
    calls.clear();
    context.Tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"A1.Update", "A3.Update", "G1.Update", "B2.Update", "A1.LateUpdate",
                                               "A3.LateUpdate", "G1.LateUpdate"}));
    journal = nullptr;
}

}  // namespace
}  // namespace engine
