#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/Reflector.h"
#include "engine/ui/Text.h"

namespace quorvel {

// Small components for the engine's demo scene.

class Spinner : public engine::Behaviour {
public:
    float degreesPerSecond = 45.0f;
    engine::Vector3 axis = engine::Vector3::up();
    void Reflect(engine::Reflector& r);
    void Update() override;
};

class Rise : public engine::Behaviour {
public:
    float speed = 2.0f;
    void Reflect(engine::Reflector& r);
    void Update() override;
};

// Makes a copy of a template object every `interval` seconds and lets it live `lifetime`; at most
// engine::kMaxFiringsPerFrame copies a frame however short the interval.
class Spawner : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> prefab;
    float interval = 0.1f;
    float lifetime = 0.5f;
    float tang = 0.0f;
    int32_t spawned = 0;
    void Reflect(engine::Reflector& r);
    void Update() override;
    void CollectWarnings(std::vector<std::string>& warnings) const override;
};

// Counts the clicks of a button (wire its onClick to Count) and shows them in a text:
// `format` with "{0}" standing for the count.
class ClickCounter : public engine::Behaviour {
public:
    engine::Ref<engine::Text> label;
    std::string format = "Clicks: {0}";
    int32_t clicks = 0;
    void Reflect(engine::Reflector& r);
    void Count();
    void CollectWarnings(std::vector<std::string>& warnings) const override;
};

void RegisterDemoTypes();

}  // namespace quorvel
