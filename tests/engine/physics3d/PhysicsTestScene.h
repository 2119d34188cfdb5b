/*
 * Builds small physics scenes and records what triggers report. A test makes an object, adds a
 * collider and perhaps a body, and attaches a recorder that turns trigger callbacks into notes in
 * a list the test owns. The functions at the end turn that list into text, so that a test can
 * compare whole sequences or count one kind of moment.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/BoxCollider3D.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/physics3d/SphereCollider3D.h"

namespace engine::testing {

// Small scene builders for the physics tests.
inline GameObject* MakeObject(const std::string& name, const Vector3& position,
                              const Quaternion& rotation = Quaternion::identity(), int layer = 0) {
    // The layer and pose are set before the caller can add a collider, so a collider added
    // afterwards starts out in the right place and on the right layer.
    GameObject* object = GameObject::Create(name);
    object->layer(layer);
    object->transform()->position(position);
    object->transform()->rotation(rotation);
    return object;
}

inline BoxCollider3D* AddBox(GameObject* object, const Vector3& size, bool trigger = false) {
    auto* box = object->AddComponent<BoxCollider3D>();
    box->size = size;
    box->isTrigger = trigger;
    return box;
}

inline SphereCollider3D* AddSphere(GameObject* object, float radius, bool trigger = false) {
    auto* sphere = object->AddComponent<SphereCollider3D>();
    sphere->radius = radius;
    sphere->isTrigger = trigger;
    return sphere;
}

inline Rigidbody3D* AddBody(GameObject* object, float mass = 1.0f, bool useGravity = true) {
    auto* body = object->AddComponent<Rigidbody3D>();
    body->mass = mass;
    body->useGravity = useGravity;
    return body;
}

// A 40 x 1 x 40 static box whose top face is the plane y = 0.
inline GameObject* MakeFloor(int layer = 0) {
    // The box is 1 high and centred at -0.5, so it reaches from -1 up to 0.
    GameObject* floor = MakeObject("Floor", Vector3(0, -0.5f, 0), Quaternion::identity(), layer);
    AddBox(floor, Vector3(40, 1, 40));
    return floor;
}

// One trigger moment as a component saw it.
struct TriggerNote {
    std::string receiver;  // the receiving object
    std::string moment;    // "Enter", "Stay" or "Exit"
    std::string other;     // the other collider's object
    // The three timing fields hold what Time reported during the callback, so a test can tell in
    // which frame and kind of step it ran.
    float deltaTime = 0.0f;
    bool inFixedStep = false;
    int frame = 0;

    // Timing is left out, so notes from different frames compare equal when receiver, moment and
    // other object match.
    std::string Text() const { return receiver + " " + moment + " " + other; }
};

// Writes every trigger moment its object receives into a shared list; `reaction` runs after.
class TriggerRecorder : public Behaviour {
public:
    // Not owned. The list must outlive the callbacks; with null nothing is written, but the
    // reaction still runs.
    std::vector<TriggerNote>* notes = nullptr;
    std::function<void(const std::string& moment, Collider3D* other)> reaction;

    void OnTriggerEnter(Collider3D* other) override { Note("Enter", other); }
    void OnTriggerStay(Collider3D* other) override { Note("Stay", other); }
    void OnTriggerExit(Collider3D* other) override { Note("Exit", other); }

private:
    void Note(const char* moment, Collider3D* other) {
        if (notes)
            notes->push_back(TriggerNote{gameObject()->name(), moment, other->gameObject()->name(), Time::deltaTime(),
                                         Time::inFixedTimeStep(), Time::frameCount()});
        // The note is already in the list when the reaction runs, so a reaction may read it or
        // change the scene without losing it.
        if (reaction) reaction(moment, other);
    }
};

// Keeps the address of the list, so the list may grow but must not go away while callbacks can
// arrive. Several objects can share one list, which then holds their notes in order of arrival.
inline TriggerRecorder* Record(GameObject* object, std::vector<TriggerNote>& notes) {
    auto* recorder = object->AddComponent<TriggerRecorder>();
    recorder->notes = &notes;
    return recorder;
}

inline std::vector<std::string> Texts(const std::vector<TriggerNote>& notes) {
    std::vector<std::string> texts;
    for (const TriggerNote& note : notes) texts.push_back(note.Text());
    return texts;
}

// What one object received, with repeats folded: five "A Stay B" in a row read as one.
inline std::vector<std::string> Folded(const std::vector<TriggerNote>& notes, const std::string& receiver) {
    // Notes of other receivers are skipped before the comparison, so they do not break up a run.
    // Enter, Stay, Stay, Exit becomes Enter, Stay, Exit, but Stays that alternate between two
    // other objects are not folded.
    std::vector<std::string> texts;
    for (const TriggerNote& note : notes)
        if (note.receiver == receiver && (texts.empty() || texts.back() != note.Text())) texts.push_back(note.Text());
    return texts;
}

inline int Count(const std::vector<TriggerNote>& notes, const std::string& text) {
    int count = 0;
    // The whole text must match, as in "Zone Enter Player"; a match adds 1 and anything else adds
    // 0.
    for (const TriggerNote& note : notes) count += note.Text() == text;
    return count;
}

}  // namespace engine::testing
