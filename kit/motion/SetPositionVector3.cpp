/*
 * Puts an object at a position held in a vector setting; the per-frame flag and the base's action
 * both end in the same placing method.
 */
#include "kit/motion/SetPositionVector3.h"

#include "engine/core/Action.h"
#include "engine/core/Transform.h"
#include "kit/motion/MoverSupport.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

void SetPositionVector3::Start() { _OnAllAction += engine::Bind(this, &SetPositionVector3::_SetPosition); }

void SetPositionVector3::Update() {
    // The flag is read every frame, so clearing it at run time leaves the object at the last
    // position written.
    if (_update) _SetPosition();
}

void SetPositionVector3::_SetPosition() {
    engine::GameObject* placed = MoverSupport::Object(_Object);
    // CanRead has to come before Value(): a setting that cannot be read leaves the object where it
    // is.
    if (placed && MoverSupport::CanRead(_TargetPos)) placed->transform()->position(_TargetPos.Value());
}

void SetPositionVector3::Reflect(engine::Reflector& r) {
    CommenEvents::Reflect(r);
    r.Field("_update", _update);
    r.Field("_Object", _Object);
    r.Field("_TargetPos", _TargetPos);
    r.Method("_SetPosition", &SetPositionVector3::_SetPosition);
}

void SetPositionVector3::CollectWarnings(std::vector<std::string>& warnings) const {
    CommenEvents::CollectWarnings(warnings);
    ReferenceChecks::Warn(_Object, "_Object", true, warnings);
    ReferenceChecks::Warn(_TargetPos, "_TargetPos", warnings);
}

}  // namespace QuorvelGameKit
