/*
 * Turns four engine callbacks into two paths, Enter and Exit. The callbacks drop contacts of the
 * kind that _CollisionType does not select, then Passes applies the filter. What passes updates
 * HitObject first, then reaches the listener found in Awake, and last raises the wired event.
 * Begin and end are judged separately, with no record of which objects entered.
 */
#include "kit/combat/CollisionDetect.h"

#include "engine/core/GameObject.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Collision.h"
#include "kit/combat/TriggerChecks.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

void CollisionDetect::Awake() {
    collisionEnter = GetComponent<ICollisionEnter>();
    collisionExit = GetComponent<ICollisionExit>();
}

// Tested with the settings and the object's state at that moment, so an end is not matched to an
// earlier begin: an object whose tag changed during the contact may pass one and not the other.
bool CollisionDetect::Passes(const engine::GameObject& object) const {
    switch (_CollisionFilter) {
        case CollisionFilters::All:
            return true;
        case CollisionFilters::Idamageble:
            // The numbers 0 and 1 are the same ones that the bullets' TargetType gives to
            // Damageble and Hurtable.
            return TriggerChecks::HasContract(object, 0);
        case CollisionFilters::Ihurtable:
            return TriggerChecks::HasContract(object, 1);
        case CollisionFilters::ByTag:
            return object.CompareTag(_TagName);
        case CollisionFilters::ByGameObject:
            // CanRead must come first, because Value is not to be read through an unset shared
            // variable. The comparison is by identity, so a child of the target does not pass.
            return ReferenceChecks::CanRead(_TargetGameObject) && _TargetGameObject.Value() == &object;
    }
    // Reached only when the stored value is none of the named filters; then nothing passes.
    return false;
}

void CollisionDetect::Enter(engine::GameObject& object) {
    if (!Passes(object)) return;
    // Written before the listener and the event run, so both can already read the new object from
    // HitObject.
    if (ReferenceChecks::CanRead(HitObject)) HitObject.Value(&object);
    if (ICollisionEnter* listener = collisionEnter.Get()) listener->CollisionEnter(&object);
    _WiredEventEnter.InvokeIfSet();
}

void CollisionDetect::Exit(engine::GameObject& object) {
    if (!Passes(object)) return;
    // Only the object kept here is cleared. If A enters, then B, HitObject is B, and A leaving
    // keeps it; B leaving sets it to null, before the exit listener and event run.
    if (ReferenceChecks::CanRead(HitObject) && HitObject.Value() == &object) HitObject.Value(nullptr);
    if (ICollisionExit* listener = collisionExit.Get()) listener->CollisionExit(&object);
    _WiredEvenyExit.InvokeIfSet();
}

void CollisionDetect::OnTriggerEnter(engine::Collider3D* other) {
    if (_CollisionType == CollisionTypes::Trigger) Enter(*other->gameObject());
}

void CollisionDetect::OnTriggerExit(engine::Collider3D* other) {
    if (_CollisionType == CollisionTypes::Trigger) Exit(*other->gameObject());
}

void CollisionDetect::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* object = collision.gameObject();
    // The collision can come without an object, and Enter takes a reference, so null has to be
    // stopped here.
    if (_CollisionType == CollisionTypes::Collider && object) Enter(*object);
}

void CollisionDetect::OnCollisionExit(const engine::Collision& collision) {
    engine::GameObject* object = collision.gameObject();
    if (_CollisionType == CollisionTypes::Collider && object) Exit(*object);
}

void CollisionDetect::Reflect(engine::Reflector& r) {
    r.Field("_CollisionType", _CollisionType);
    r.Field("_CollisionFilter", _CollisionFilter);
    r.Field("_TagName", _TagName);
    r.Field("_TargetGameObject", _TargetGameObject);
    r.Field("_WiredEventEnter", _WiredEventEnter);
    r.Field("_WiredEvenyExit", _WiredEvenyExit);
    r.Field("HitObject", HitObject);
}

void CollisionDetect::CollectWarnings(std::vector<std::string>& warnings) const {
    if (_CollisionType == CollisionTypes::Trigger)
        TriggerChecks::WarnTriggerColliders3D(*this, warnings);
    else
        TriggerChecks::WarnSolidColliders3D(*this, warnings);
    // The filter compares the tag as it stands, so an empty name would silently let nothing
    // through.
    if (_CollisionFilter == CollisionFilters::ByTag && _TagName.empty())
        warnings.push_back("_TagName is empty while _CollisionFilter is ByTag: no object has an empty tag");
    if (_CollisionFilter == CollisionFilters::ByGameObject)
        ReferenceChecks::Warn(_TargetGameObject, "_TargetGameObject", true, warnings);
    ReferenceChecks::Warn(HitObject, "HitObject", false, warnings);
}

}  // namespace QuorvelGameKit
