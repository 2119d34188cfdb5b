#include "game/Scooter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/RaycastHit3D.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

void Scooter::Click() { _ButtonInput = 1.0f; }

void Scooter::Release() { _ButtonInput = 0.0f; }

void Scooter::Stop() { _stop = true; }

// A second scooter does not take over while the first is alive.
void Scooter::Awake() {
    if (!_instance) _instance = this;
}

void Scooter::Start() { _stop = false; }

void Scooter::Update() {
    Inputs();
    FollowSpear();
    AlignWithGround();
    if (_stop) Stoping();
}

// Runs on the ground flag of the most recent frame: the probe is cast per frame, not per step.
void Scooter::FixedUpdate() {
    Accelaration();
    Gravity();
}

void Scooter::Inputs() {
    _HoriInput = engine::Input::GetAxis("Horizontal") + _ButtonInput;
    _VertInput = engine::Input::GetAxis("Vertical");
}

void Scooter::FollowSpear() { _mesh->position(_rb->transform()->position()); }

// On the ground the body turns towards the surface normal (the turn applied in world space on top
// of its rotation); in the air it slowly rights itself.
void Scooter::AlignWithGround() {
    engine::Transform& mesh = *_mesh;
    const Vector3 up = mesh.up();
    engine::RaycastHit3D hit;
    _ground = engine::Physics3D::Raycast(mesh.position(), -up.normalized(), kGroundProbeDistance, _Mask.value, hit);
    const float dt = engine::Time::deltaTime();
    if (_ground) {
        const Quaternion target = Quaternion::FromToRotation(up, hit.normal) * mesh.rotation();
        mesh.rotation(Quaternion::Lerp(mesh.rotation(), target, Mathf::Clamp01(dt * 3.0f)));
    } else {
        mesh.rotation(Quaternion::Lerp(mesh.rotation(), Quaternion::identity(), Mathf::Clamp01(dt)));
    }
}

void Scooter::Stoping() {
    const Vector3 v = _rb->velocity();
    _rb->velocity(v + (Vector3::zero() - v) * Mathf::Clamp(engine::Time::deltaTime(), 0.0f, 1.0f));
}

// The drive follows the input with a first-order lag and never goes below 0: a negative axis only
// makes it decay faster. The increase is per step, not scaled by the step length, and unbounded:
// the body's drag limits the speed.
void Scooter::Accelaration() {
    const float step = engine::Time::deltaTime();
    const float d = _deltaAccelaration;
    _deltaAccelaration = Mathf::Clamp(d + (_HoriInput - d) * Mathf::Clamp(2.0f * step, 0.0f, 1.0f), 0.0f, 1.0f);
    if (_ground) {
        Vector3 v = _rb->velocity();
        v.x += _deltaAccelaration;
        _rb->velocity(v);
    }
}

void Scooter::Gravity() {
    Vector3 v = _rb->velocity();
    v.y -= kExtraGravity;
    _rb->velocity(v);
}

void Scooter::Reflect(engine::Reflector& r) {
    r.Field("_rb", _rb);
    r.Field("_mesh", _mesh);
    r.Field("_Mask", _Mask);
    r.Field("_HoriInput", _HoriInput);
    r.Field("_VertInput", _VertInput);
    r.Field("_ButtonInput", _ButtonInput);
    r.Field("_deltaAccelaration", _deltaAccelaration);
    r.Field("_ground", _ground);
    r.Field("_stop", _stop);
    r.Method("Click", &Scooter::Click);
    r.Method("Release", &Scooter::Release);
    r.Method("Stop", &Scooter::Stop);
}

void Scooter::CollectWarnings(std::vector<std::string>& warnings) const {
    if (!_rb) warnings.push_back("_rb is not set: the scooter has no body to drive");
    if (!_mesh) warnings.push_back("_mesh is not set: the scooter has no visible body to move");
    if (_Mask.value == 0) warnings.push_back("_Mask has no layers: the scooter never finds ground and never drives");
}
