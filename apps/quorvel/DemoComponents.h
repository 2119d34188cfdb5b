#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/Reflector.h"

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

// Makes a copy of a template object every `interval` seconds and lets it live `lifetime`.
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

void RegisterDemoTypes();

}  // namespace quorvel
