// The frame lists call the components of each class in the order they entered the list, however
// the classes were created interleaved, and call every listed component once per pass through
// every change of the lists between and during passes. The order between classes is not a rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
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

// The calls of each class and moment, in order ("1.Update" -> ["C3.Update", "C7.Update"]): what
// the frame loop keeps. A call of an unknown object goes under "?", so it cannot match.
using ClassOf = std::function<int(const std::string& name)>;
std::map<std::string, std::vector<std::string>> ByClass(const std::vector<std::string>& calls, const ClassOf& classOf) {
    std::map<std::string, std::vector<std::string>> grouped;
    for (const std::string& call : calls) {
        const std::size_t dot = call.find('.');
        const int kind = classOf(call.substr(0, dot));
        grouped[(kind < 0 ? std::string("?") : std::to_string(kind)) + call.substr(dot)].push_back(call);
    }
    return grouped;
}

// Every Update of a frame comes before its first LateUpdate.
bool UpdatesBeforeLateUpdates(const std::vector<std::string>& calls) {
    const auto late = [](const std::string& call) { return call.ends_with(".LateUpdate"); };
    const auto first = std::find_if(calls.begin(), calls.end(), late);
    return std::all_of(first, calls.end(), late);
}

TEST(Dispatch, EachClassIsCalledInListOrderThroughRandomChanges) {
    testing::TestContext context;
    std::vector<std::string> calls;
    journal = &calls;
    struct Live {
        Behaviour* component;
        int kind;
        bool started;
    };
    std::vector<Live> live;
    std::map<std::string, int> kindOf;
    const ClassOf classOf = [&kindOf](const std::string& name) {
        const auto found = kindOf.find(name);
        return found == kindOf.end() ? -1 : found->second;
    };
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
                kindOf[name] = kind;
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
        const std::vector<std::string> expected = model.Frame();
        ASSERT_EQ(ByClass(calls, classOf), ByClass(expected, classOf)) << "frame " << frame;
        ASSERT_TRUE(UpdatesBeforeLateUpdates(calls)) << "frame " << frame;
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
    // The classes by the first letter of their objects' names.
    const ClassOf classOf = [](const std::string& name) {
        return std::string("ABG").find(name[0]) == std::string::npos ? -1 : name[0];
    };
    // The re-enabled component has started, so it is called in this pass; the new one waits for
    // its Start in the next frame.
    EXPECT_EQ(
        ByClass(calls, classOf),
        ByClass({"A1.Update", "A3.Update", "G1.Update", "A1.LateUpdate", "A3.LateUpdate", "G1.LateUpdate"}, classOf));
    EXPECT_TRUE(UpdatesBeforeLateUpdates(calls));
    calls.clear();
    context.Tick();
    EXPECT_EQ(ByClass(calls, classOf), ByClass({"A1.Update", "A3.Update", "G1.Update", "B2.Update", "A1.LateUpdate",
                                                "A3.LateUpdate", "G1.LateUpdate"},
                                               classOf));
    journal = nullptr;
}

// Classes whose Update notes its component's number and may change the lists from inside.
std::vector<int>* updateLog = nullptr;
std::function<void()> onActorUpdate;

template <int K>
class Actor : public Behaviour {
public:
    void Update() override {
        updateLog->push_back(number);
        if (onActorUpdate) onActorUpdate();
    }
    int number = 0;
};

// Components of three classes, created interleaved, whose Updates disable, enable, destroy and
// create others of any class. In every pass nobody is called twice; a component enabled when the
// frame began is called once if it is only ever switched off and on again within one call (it
// is in the list throughout but for a moment), and once at most if it was changed otherwise; one
// disabled all frame, or made during it, is not called.
TEST(Dispatch, ChangesDuringAPassNeitherSkipNorRepeat) {
    testing::TestContext context;
    std::mt19937 random(20261225);
    std::map<int, Behaviour*> live;  // by number
    int made = 0;
    auto make = [&](unsigned kind) {
        GameObject* object = GameObject::Create("X");
        Behaviour* component = nullptr;
        const int number = made++;
        if (kind == 0)
            (component = object->AddComponent<Actor<0>>(), static_cast<Actor<0>*>(component)->number = number);
        if (kind == 1)
            (component = object->AddComponent<Actor<1>>(), static_cast<Actor<1>*>(component)->number = number);
        if (kind == 2)
            (component = object->AddComponent<Actor<2>>(), static_cast<Actor<2>*>(component)->number = number);
        live[number] = component;
        return number;
    };
    for (unsigned i = 0; i < 60; ++i) make(i % 3);
    std::vector<int> calls;
    updateLog = &calls;
    std::map<int, bool> bounced;  // changed this frame: true when only switched off and on at once
    onActorUpdate = [&] {
        if (random() % 3 != 0 || live.empty()) return;
        const auto target = std::next(live.begin(), static_cast<long>(random() % live.size()));
        const int number = target->first;
        Behaviour* component = target->second;
        const unsigned what = random() % 4;
        bounced.emplace(number, what == 3);
        if (what != 3) bounced[number] = false;
        if (what == 0) {
            component->enabled(!component->enabled());
        } else if (what == 1) {
            live.erase(target);
            Object::DestroyImmediate(component->gameObject());
        } else if (what == 2) {
            bounced[make(random() % 3)] = false;
        } else if (component->enabled()) {
            component->enabled(false);
            component->enabled(true);
        }
    };
    int boundedChecks = 0;
    for (int frame = 0; frame < 150; ++frame) {
        std::map<int, bool> enabledAtStart;
        for (const auto& [number, component] : live) enabledAtStart[number] = component->enabled();
        bounced.clear();
        calls.clear();
        context.Tick();
        std::map<int, int> times;
        for (int number : calls) ++times[number];
        for (const auto& [number, count] : times) ASSERT_EQ(count, 1) << "component " << number << ", frame " << frame;
        for (const auto& [number, wasEnabled] : enabledAtStart) {
            const auto change = bounced.find(number);
            const int count = times.count(number) ? times[number] : 0;
            if (change == bounced.end() || (change->second && wasEnabled)) {
                ASSERT_EQ(count, wasEnabled ? 1 : 0) << "component " << number << ", frame " << frame;
                boundedChecks += change != bounced.end();
            }
        }
        for (const auto& [number, change] : bounced) {
            if (!enabledAtStart.count(number)) {
                ASSERT_EQ(times.count(number), 0u) << "made during frame " << frame;
            }
        }
        // Keep the population from dying out or running away.
        while (live.size() < 40) make(random() % 3);
    }
    EXPECT_GT(boundedChecks, 20) << "components switched off and on inside a pass were checked";
    onActorUpdate = nullptr;
    updateLog = nullptr;
}

}  // namespace
}  // namespace engine
