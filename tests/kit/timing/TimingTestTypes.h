#pragma once

#include <cstdint>
#include <filesystem>

#include "engine/core/Behaviour.h"
#include "engine/reflection/Reflector.h"
#include "engine/reflection/TypeRegistry.h"
#include "kit/timing/TimingTypes.h"

namespace QuorvelGameKit::testing {

inline const std::filesystem::path kTimingContent = std::filesystem::path(QUORVEL_SOURCE_DIR) / "tests/kit/timing/data";

// A listener for editor-wired events: counts the calls it gets.
class CallCounter : public engine::Behaviour {
public:
    int32_t calls = 0;

    void Reflect(engine::Reflector& r) {
        r.Field("calls", calls);
        r.Method("Count", &CallCounter::Count);
    }
    void Count() { ++calls; }
};

// Stands for what callers park on a timer's object (a sound, a sprite): notes how it leaves,
// in counters that outlive it.
class Passenger : public engine::Behaviour {
public:
    int* disables = nullptr;
    int* destroys = nullptr;

    void Reflect(engine::Reflector& /*r*/) {}
    void OnDisable() override { ++*disables; }
    void OnDestroy() override { ++*destroys; }
};

inline void RegisterTimingTestTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    RegisterTimingTypes(registry);
    registry.RegisterComponent<CallCounter>("CallCounter");
}

}  // namespace QuorvelGameKit::testing
