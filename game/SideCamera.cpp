/*
 * Places the camera at the target's position plus _Offset, in full at Start and then partly eased
 * in each LateUpdate.
 */
#include "game/SideCamera.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

using engine::Mathf;
using engine::Vector3;

void SideCamera::Start() {
    if (_Target) transform()->position(_Target->position() + _Offset);
}

void SideCamera::LateUpdate() {
    if (!_Target) return;
    const Vector3 wanted = _Target->position() + _Offset;
    const Vector3 at = transform()->position();
    // With the default ease of 4, a 0.1 s frame closes 0.4 of the remaining gap; from 0.25 s on,
    // the clamp stops it overshooting.
    const float t = Mathf::Clamp01(engine::Time::deltaTime() * _Ease);
    transform()->position(Vector3(wanted.x, Mathf::Lerp(at.y, wanted.y, t), Mathf::Lerp(at.z, wanted.z, t)));
}

void SideCamera::Reflect(engine::Reflector& r) {
    r.Field("_Target", _Target);
    r.Field("_Offset", _Offset);
    r.Field("_Ease", _Ease);
}

void SideCamera::CollectWarnings(std::vector<std::string>& warnings) const {
    if (!_Target) warnings.push_back("_Target is not set: the camera follows nothing");
}
