/*
 * Moves the object's local position through timers. MiniShake and SmallShake share Shake, which
 * differs only in time and strength, while ZSmallPunch runs its own step on z alone. Each call
 * starts a new Wait whose callbacks take the elapsed fraction from Tang and write the position
 * directly. A running move is neither tracked nor cancelled, so moves that overlap write to the
 * same position.
 */
#include "kit/combat/CameraShake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "kit/timing/Wait.h"

namespace QuorvelGameKit {

namespace {
constexpr float kPunchTime = 0.09f;         // s
constexpr float kPunchDistance = 0.2f;      // units along the local z
constexpr float kPunchTurnFraction = 0.5f;  // out before it, back after
}  // namespace

void CameraShake::Reflect(engine::Reflector& r) {
    r.Field("_XCurve", _XCurve);
    r.Field("_YCurve", _YCurve);
    r.Field("_MiniShakeValue", _MiniShakeValue);
    r.Field("_MiniShakeTime", _MiniShakeTime);
    r.Field("_SmallShakeValue", _SmallShakeValue);
    r.Field("_SmallShakeTime", _SmallShakeTime);
    r.Field("_originalZ", _originalZ);
    r.Method("MiniShake", &CameraShake::MiniShake);
    r.Method("SmallShake", &CameraShake::SmallShake);
    r.Method("ZSmallPunch", &CameraShake::ZSmallPunch);
}

void CameraShake::CollectWarnings(std::vector<std::string>& warnings) const {
    if (_XCurve.keys.empty() && _YCurve.keys.empty())
        warnings.push_back("_XCurve and _YCurve have no keys: the shakes hold the camera at its local origin");
}

void CameraShake::WarnWhenMissing(const engine::Component& user, std::vector<std::string>& warnings) {
    // The instance is set only in Awake, so before that the scene's objects have to be searched.
    // Passing true to the search takes in inactive children as well.
    if (_instance) return;
    if (const engine::Scene* scene = user.gameObject()->scene())
        for (const engine::GameObject* root : scene->GetRootGameObjects())
            if (root->GetComponentInChildren<CameraShake>(true)) return;
    warnings.push_back("the scene has no CameraShake: no camera shake is played");
}

void CameraShake::Awake() {
    // A destroyed instance reads as none, so the CameraShake of a scene loaded later can take the
    // place. Only a second one beside a live instance is destroyed, together with its whole
    // object.
    if (_instance && _instance.Get() != this)
        engine::Object::Destroy(gameObject());
    else
        _instance = this;
}

// Replaces whatever value the reflected field was loaded with. ZSmallPunch aims at this depth, so
// it depends on Start having run.
void CameraShake::Start() { _originalZ = transform()->localPosition().z; }

void CameraShake::MiniShake() { Shake(_MiniShakeTime, _MiniShakeValue); }

void CameraShake::SmallShake() { Shake(_SmallShakeTime, _SmallShakeValue); }

// The camera may go before its timer does: the timer's calls then go nowhere.
void CameraShake::Shake(float time, float value) {
    Wait wait(time);
    const engine::Ref<CameraShake> self(this);
    wait.OnWaitAction() += [self, wait, value] {
        if (CameraShake* shake = self.Get()) shake->ShakeStep(wait.Tang(), value);
    };
    wait.OnTimeOutAction() += [self] {
        // Writing zero at the end means that the curves need not finish at 0: a last key of 1
        // leaves no offset behind.
        if (CameraShake* shake = self.Get()) shake->transform()->localPosition(engine::Vector3::zero());
    };
}

void CameraShake::ShakeStep(float fraction, float value) {
    // With value 0.05 and an x curve that reads 1 at this fraction, x becomes 0.05. z is written
    // as 0 in each step, whatever _originalZ holds.
    transform()->localPosition({value * _XCurve.Evaluate(fraction), value * _YCurve.Evaluate(fraction), 0.0f});
}

void CameraShake::ZSmallPunch() {
    Wait wait(kPunchTime);
    const engine::Ref<CameraShake> self(this);
    wait.OnWaitAction() += [self, wait] {
        if (CameraShake* shake = self.Get()) shake->PunchStep(wait.Tang());
    };
}

// The step at full progress writes the target itself, so the punch ends exactly where it began.
void CameraShake::PunchStep(float fraction) {
    engine::Vector3 local = transform()->localPosition();
    // The share applies to the distance still left from the current z, not from the start. With
    // _originalZ 0 and z at 0, a step at fraction 0.25 aims at 0.2 and gives 0.05; a next step at
    // 0.5 aims at 0 and gives 0.025. The path therefore depends on the frame rate, but its end
    // does not.
    const float target = fraction < kPunchTurnFraction ? _originalZ + kPunchDistance : _originalZ;
    const float share = engine::Mathf::Clamp01(fraction);
    local.z = share >= 1.0f ? target : local.z + share * (target - local.z);
    transform()->localPosition(local);
}

}  // namespace QuorvelGameKit
