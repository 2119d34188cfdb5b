#include "kit/motion/VelocityMove.h"

namespace QuorvelGameKit {

void VelocityMove::Awake() { _rb = GetComponent<engine::Rigidbody3D>(); }

void VelocityMove::Move(engine::Vector3 _direction) {
    engine::Rigidbody3D* body = _rb.Get();
    if (!body) return;
    body->velocity(engine::Vector3(_direction.x, body->velocity().y, _direction.z));
}

// Move takes a 3-vector, which an editor-wired call cannot carry (its constant arguments are
// numbers, strings, booleans and objects): code calls it.
void VelocityMove::Reflect(engine::Reflector& r) { r.Field("_rb", _rb); }

void VelocityMove::CollectWarnings(std::vector<std::string>& warnings) const {
    if (!GetComponent<engine::Rigidbody3D>())
        warnings.push_back("has no 3D rigid body on its object: Move does nothing");
}

}  // namespace QuorvelGameKit
