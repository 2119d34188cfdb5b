/*
 * Builds the small 2D scenes the physics tests share and records trigger moments as text. The
 * builders go through one placing helper, set the collider's size and return the component a test
 * needs next, from which its object can be reached. Objects without a body serve as fixed
 * surroundings, those with a body move. The recorder does nothing until a test gives it a list or
 * a hook.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine::testing {

inline GameObject* Place(std::string_view name, Vector2 position) {
    GameObject* object = GameObject::Create(name);
    object->transform()->position(Vector3(position.x, position.y, 0.0f));
    return object;
}

// A static box without a body; `size` is its full width and height.
inline BoxCollider2D* StaticBox(std::string_view name, Vector2 position, Vector2 size, bool trigger = false) {
    auto* box = Place(name, position)->AddComponent<BoxCollider2D>();
    box->size = size;
    box->isTrigger(trigger);
    return box;
}

// The ground: a 40 x 1 slab whose top is at y = 0.
inline BoxCollider2D* Floor() { return StaticBox("Floor", {0.0f, -0.5f}, {40.0f, 1.0f}); }

// The position is the centre and the size the full extent, so a box standing on y = 0 needs y =
// half its height, 0.5 by default.
inline Rigidbody2D* DynamicBox(std::string_view name, Vector2 position, Vector2 size = {1.0f, 1.0f}) {
    GameObject* object = Place(name, position);
    auto* body = object->AddComponent<Rigidbody2D>();
    object->AddComponent<BoxCollider2D>()->size = size;
    return body;
}

inline Rigidbody2D* DynamicBall(std::string_view name, Vector2 position, float radius = 0.25f) {
    GameObject* object = Place(name, position);
    auto* body = object->AddComponent<Rigidbody2D>();
    object->AddComponent<CircleCollider2D>()->radius = radius;
    return body;
}

// Works for any component, since it reads the world position of the object and drops z.
inline Vector2 PositionOf(const Component* component) {
    const Vector3 p = component->transform()->position();
    return {p.x, p.y};
}

// Writes "<own object> enter|stay|exit <other object>" for every trigger moment it gets.
class TriggerRecorder : public Behaviour {
public:
    // May stay null: moments are then not written, but deltaTimeSeen is still updated.
    std::vector<std::string>* lines = nullptr;
    bool recordStays = false;
    // A plain function pointer, so a lambda given here cannot capture; it gets the recorder itself
    // to work with. It runs after the enter line is written.
    void (*onEnter)(TriggerRecorder& self, Collider2D* other) = nullptr;
    // Negative until the first noted moment, which tells "never called" apart from a real step
    // length.
    float deltaTimeSeen = -1.0f;

    void OnTriggerEnter2D(Collider2D* other) override {
        Note("enter", other);
        if (onEnter) onEnter(*this, other);
    }
    void OnTriggerStay2D(Collider2D* other) override {
        // Stays come again and again while two colliders overlap, so they are left out unless
        // asked for; skipped ones do not update deltaTimeSeen either.
        if (recordStays) Note("stay", other);
    }
    void OnTriggerExit2D(Collider2D* other) override { Note("exit", other); }

private:
    void Note(const char* what, Collider2D* other) {
        // Read inside the callback, so a test can check which time step callbacks see.
        deltaTimeSeen = Time::deltaTime();
        if (lines) lines->push_back(name() + " " + what + " " + other->name());
    }
};

}  // namespace engine::testing
