#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/DataAsset.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"

namespace engine::testing {

class TestValue : public DataAsset {
public:
    float Value = 0.0f;
    Ref<TestValue> Next;
    void Reflect(Reflector& r) {
        r.Field("Value", Value);
        r.Field("Next", Next);
    }
};

QUORVEL_ENUM(ProbeMode, Slow = 0, Fast = 5);

// A component with a field of every kind, which notes what it saw when it woke.
class Probe : public Behaviour {
public:
    float speed = 1.0f;
    int32_t count = 0;
    std::string label;
    Vector3 direction;
    Color tint = Color::white();
    ProbeMode mode = ProbeMode::Slow;
    LayerMask mask;
    std::vector<int32_t> list;
    Ref<GameObject> target;
    Ref<Probe> buddy;
    Ref<TestValue> value;
    Ref<GameObject> prefab;
    Quaternion turn = Quaternion::identity();
    AnimationCurve curve;
    Event<std::string> onDone;

    void Reflect(Reflector& r) {
        r.Field("speed", speed);
        r.Field("count", count);
        r.Field("label", label);
        r.Field("direction", direction);
        r.Field("tint", tint);
        r.Field("mode", mode);
        r.Field("mask", mask);
        r.Field("list", list);
        r.Field("target", target);
        r.Field("buddy", buddy);
        r.Field("value", value);
        r.Field("prefab", prefab);
        r.Field("turn", turn);
        r.Field("curve", curve);
        r.Field("onDone", onDone);
        r.Method("SetCount", &Probe::SetCount);
        r.Method("SetLabel", &Probe::SetLabel);
        r.Method("Ping", &Probe::Ping);
    }

    void Awake() override {
        awakeOrder.push_back(gameObject()->name());
        targetNameAtAwake = target ? target->name() : "";
    }
    void SetCount(int32_t value) { count = value; }
    void SetLabel(std::string value) { label = std::move(value); }
    void Ping() { ++pings; }

    int pings = 0;
    std::string targetNameAtAwake;
    static inline std::vector<std::string> awakeOrder;
};

// A data asset class no event passes.
class TestMark : public DataAsset {
public:
    void Reflect(Reflector&) {}
};

// Offers overloaded methods: "Take" for a data asset and a scene object (the asset one registered
// first, so that what decides between them shows), "Set" for a float and a string; single methods
// of other kinds; and events of several argument types to wire them to. Notes every call.
class Switchboard : public Behaviour {
public:
    Event<> onPlain;
    Event<GameObject*> onObject;
    Event<Ref<TestValue>> onValue;
    Event<float> onNumber;
    Event<std::string> onText;

    void Reflect(Reflector& r) {
        r.Field("onPlain", onPlain);
        r.Field("onObject", onObject);
        r.Field("onValue", onValue);
        r.Field("onNumber", onNumber);
        r.Field("onText", onText);
        r.Method<TestValue*>("Take", &Switchboard::Take);
        r.Method<GameObject*>("Take", &Switchboard::Take);
        r.Method<float>("Set", &Switchboard::Set);
        r.Method<std::string>("Set", &Switchboard::Set);
        r.Method("Aim", &Switchboard::Aim);
        r.Method("Count", &Switchboard::Count);
        r.Method("Mark", &Switchboard::Mark);
        r.Method("Reset", &Switchboard::Reset);
    }

    void Take(TestValue* value) { heard.push_back("value " + (value ? value->name() : "none")); }
    void Take(GameObject* object) { heard.push_back("object " + (object ? object->name() : "none")); }
    void Set(float value) {
        std::ostringstream text;
        text << "number " << value;
        heard.push_back(text.str());
    }
    void Set(std::string value) { heard.push_back("text " + value); }
    void Aim(Probe* probe) { heard.push_back("probe " + (probe ? probe->gameObject()->name() : "none")); }
    void Count(int32_t value) { heard.push_back("count " + std::to_string(value)); }
    void Mark(TestMark*) { heard.push_back("mark"); }
    void Reset() { heard.push_back("reset"); }

    std::vector<std::string> heard;
};

void RegisterTestTypes();

}  // namespace engine::testing
