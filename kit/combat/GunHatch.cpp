/*
 * Eases a transform's rotation toward a requested direction, one step per call to Rotate.
 */
#include "kit/combat/GunHatch.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

void GunHatch::Rotate(engine::Vector3 _dir) {
    engine::Transform* hatch = _HatchTransform.Get();
    if (!hatch) return;
    const engine::Quaternion target = engine::Quaternion::LookRotation(_dir, engine::Vector3::up());
    // A speed of 5 and a 0.02 s frame give t = 0.1. A 0.5 s frame would give 2.5, which the clamp
    // cuts to 1 so the part stops at the target.
    const float t = engine::Mathf::Clamp01(engine::Time::deltaTime() * _MoveSpeed.Value());
    hatch->rotation(engine::Quaternion::Lerp(hatch->rotation(), target, t));
}

void GunHatch::Reflect(engine::Reflector& r) {
    r.Field("_MoveSpeed", _MoveSpeed);
    r.Field("_HatchTransform", _HatchTransform);
}

void GunHatch::CollectWarnings(std::vector<std::string>& warnings) const {
    if (!_HatchTransform) warnings.push_back("_HatchTransform is not set: Rotate turns nothing");
}
