#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics3d/BoxCollider3D.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/physics3d/SphereCollider3D.h"
#include "engine/scene/ProjectSettings.h"
#include "game/Scooter.h"

namespace game_testing {

constexpr int kPlayerLayer = 8;
constexpr int kGroundLayer = 9;

// A static box on the ground layer (or another).
inline engine::GameObject* MakeBlock(const char* name, const engine::Vector3& center, const engine::Vector3& size,
                                     const engine::Quaternion& rotation = engine::Quaternion::identity(),
                                     int layer = kGroundLayer) {
    engine::GameObject* block = engine::GameObject::Create(name);
    block->layer(layer);
    block->transform()->position(center);
    block->transform()->rotation(rotation);
    block->AddComponent<engine::BoxCollider3D>()->size = size;
    return block;
}

// A long floor whose top face is the plane y = `top`.
inline engine::GameObject* MakeFloor(float top = 0.0f, int layer = kGroundLayer) {
    return MakeBlock("Floor", engine::Vector3(0, top - 0.5f, 0), engine::Vector3(400, 1, 40),
                     engine::Quaternion::identity(), layer);
}

// The scooter as a level builds it: a ball of radius 0.5 with a rigid body, a separate visible
// body without collider, and the controller on a third object, probing the ground layer.
struct ScooterRig {
    engine::GameObject* body = nullptr;
    engine::Rigidbody3D* rb = nullptr;
    engine::GameObject* mesh = nullptr;
    Scooter* scooter = nullptr;

    engine::Vector3 velocity() const { return rb->velocity(); }
};

inline ScooterRig MakeScooter(const engine::Vector3& position, bool useGravity = true,
                              engine::RigidbodyConstraints constraints = engine::RigidbodyConstraints::None,
                              const char* name = "Scooter") {
    ScooterRig rig;
    rig.body = engine::GameObject::Create("Scooter Body");
    rig.body->layer(kPlayerLayer);
    rig.body->transform()->position(position);
    rig.body->AddComponent<engine::SphereCollider3D>()->radius = 0.5f;
    rig.rb = rig.body->AddComponent<engine::Rigidbody3D>();
    rig.rb->useGravity = useGravity;
    rig.rb->constraints = constraints;
    rig.mesh = engine::GameObject::Create("Scooter Mesh");
    rig.scooter = engine::GameObject::Create(name)->AddComponent<Scooter>();
    rig.scooter->_rb = rig.rb;
    rig.scooter->_mesh = rig.mesh->transform();
    rig.scooter->_Mask = engine::LayerMask(1 << kGroundLayer);
    return rig;
}

// Axes that follow their keys within one frame, so a test knows each frame's axis value.
inline void UseInstantAxes() {
    auto axis = [](const char* name, const char* negative, const char* positive) {
        engine::InputAxisSettings settings;
        settings.name = name;
        settings.negativeButton = negative;
        settings.positiveButton = positive;
        settings.gravity = 1000.0f;
        settings.sensitivity = 1000.0f;
        return settings;
    };
    engine::World::Current().GetOrAddSystem<engine::InputSystem>().SetAxes(
        {axis("Horizontal", "left", "right"), axis("Vertical", "down", "up")});
}

}  // namespace game_testing
