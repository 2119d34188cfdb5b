/*
 * Copies one object's position onto another; both references are resolved anew at each call, so a
 * reference changed at run time counts from the next placement.
 */
#include "kit/motion/SetPosition.h"

#include "engine/core/Action.h"
#include "engine/core/Transform.h"
#include "kit/motion/MoverSupport.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

// Update calls the placement directly and not through this action, so both routes can run it in
// the same frame.
void SetPosition::Start() { _OnAllAction += engine::Bind(this, &SetPosition::_SetPosition); }

void SetPosition::Update() {
    if (_update) _SetPosition();
}

void SetPosition::_SetPosition() {
    engine::GameObject* placed = MoverSupport::Object(_Object);
    // The target is looked up only once there is an object to place; if either is missing, nothing
    // moves.
    engine::GameObject* target = placed ? MoverSupport::Object(_TargetPos) : nullptr;
    if (target) placed->transform()->position(target->transform()->position());
}

void SetPosition::Reflect(engine::Reflector& r) {
    CommenEvents::Reflect(r);
    r.Field("_update", _update);
    r.Field("_Object", _Object);
    r.Field("_TargetPos", _TargetPos);
    r.Method("_SetPosition", &SetPosition::_SetPosition);
}

void SetPosition::CollectWarnings(std::vector<std::string>& warnings) const {
    CommenEvents::CollectWarnings(warnings);
    ReferenceChecks::Warn(_Object, "_Object", true, warnings);
    ReferenceChecks::Warn(_TargetPos, "_TargetPos", true, warnings);
}

}  // namespace QuorvelGameKit
