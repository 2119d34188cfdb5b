/*
 * Builds small combat scenes and records what the damage contracts deliver to their targets. Enemy
 * and Player place a solid kinematic body, add a target component and point it at the test's Calls
 * vector; contract calls on the target then append a line of text through Note. Several targets
 * can share one vector, which keeps their calls in order of arrival. The targets hold only a
 * pointer, so the vector has to outlive them.
 */
#pragma once

#include <fmt/core.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics3d/BoxCollider3D.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/physics3d/SphereCollider3D.h"
#include "kit/characters/IDamageble.h"
#include "kit/characters/IHealable.h"
#include "kit/characters/IHurtable.h"
#include "kit/variables/FloatReference.h"

namespace combat_testing {

using engine::GameObject;
using engine::Vector3;
using Calls = std::vector<std::string>;

// What the damage contracts received, one line per call: "<object> <operation> <amount>".
inline void Note(Calls* calls, const engine::Component& self, const char* operation, float value) {
    // Without a vector the call is dropped. A target named Grunt that takes 2.5 adds "Grunt Damage
    // 2.5".
    if (calls) calls->push_back(fmt::format("{} {} {}", self.name(), operation, value));
}

// The enemy side: only IDamageble.
class EnemyTarget : public engine::Behaviour, public QuorvelGameKit::IDamageble {
public:
    // Stays null when the component is added without Enemy(), and its calls then go unrecorded.
    Calls* calls = nullptr;
    void Damage(float _value) override { Note(calls, *this, "Damage", _value); }
};

// The player side: IHurtable and IHealable.
class PlayerTarget : public engine::Behaviour, public QuorvelGameKit::IHurtable, public QuorvelGameKit::IHealable {
public:
    Calls* calls = nullptr;
    void Hurt(float _value) override { Note(calls, *this, "Hurt", _value); }
    void Heal(float _value) override { Note(calls, *this, "Heal", _value); }
};

// Sets only the literal value and leaves Mode at its default; a reference reads a shared variable
// when Mode is 1.
inline QuorvelGameKit::FloatReference Constant(float value) {
    QuorvelGameKit::FloatReference reference;
    reference.FloatValue = value;
    return reference;
}

inline GameObject* Place(std::string_view name, const Vector3& position) {
    GameObject* object = GameObject::Create(name);
    object->transform()->position(position);
    return object;
}

// Chooses the physics world an object belongs to: its collider and body must come from the same
// one to work together.
enum class Dim { Two, Three };

// A collider of the given kind, 1 unit across; a trigger unless said otherwise.
inline void AddCollider(GameObject* object, Dim dim, bool trigger = true, float size = 1.0f) {
    if (dim == Dim::Two) {
        auto* box = object->AddComponent<engine::BoxCollider2D>();
        box->size = engine::Vector2(size, size);
        box->isTrigger(trigger);
    } else {
        auto* box = object->AddComponent<engine::BoxCollider3D>();
        box->size = Vector3(size, size, size);
        box->isTrigger = trigger;
    }
}

// A character-like object: a solid 1-unit box on a kinematic body, moved by its transform.
inline GameObject* Body(std::string_view name, const Vector3& position, Dim dim) {
    GameObject* object = Place(name, position);
    AddCollider(object, dim, false);
    // Kinematic, so gravity and contacts do not push the object away from where the test puts it.
    if (dim == Dim::Two)
        object->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
    else
        object->AddComponent<engine::Rigidbody3D>()->isKinematic = true;
    return object;
}

inline EnemyTarget* Enemy(std::string_view name, const Vector3& position, Dim dim, Calls& calls) {
    auto* target = Body(name, position, dim)->AddComponent<EnemyTarget>();
    target->calls = &calls;
    return target;
}

inline PlayerTarget* Player(std::string_view name, const Vector3& position, Dim dim, Calls& calls) {
    auto* target = Body(name, position, dim)->AddComponent<PlayerTarget>();
    target->calls = &calls;
    return target;
}

}  // namespace combat_testing
