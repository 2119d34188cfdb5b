#include "kit/motion/SetNormalUp.h"

#include "engine/core/Action.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/RaycastHit3D.h"

namespace QuorvelGameKit {

void SetNormalUp::AfterAwake() {
    CommenEvents::AfterAwake();
    _OnAllAction += engine::Bind(this, &SetNormalUp::SetNormal);
}

// The new forward is n x r, perpendicular to the normal and to the old right. In our left-handed
// space the right of that rotation is n x (n x r), the old right reversed where it lay in the
// ground's plane: each call also turns the object half round about the normal. An old right along
// the normal leaves no forward, and LookRotation then gives the identity.
void SetNormalUp::SetNormal() {
    engine::Transform* at = transform();
    engine::RaycastHit3D hit;
    const engine::Vector3 origin = at->position() + engine::Vector3(0.0f, kRayRise, 0.0f);
    if (!engine::Physics3D::Raycast(origin, engine::Vector3::down(), kRayLength,
                                    engine::Physics3D::DefaultRaycastLayers, hit))
        return;
    // Forward is the old right crossed with the normal: in our left-handed space that keeps the
    // object's right where it was (as far as the ground allows), so calling again changes nothing.
    at->rotation(engine::Quaternion::LookRotation(engine::Vector3::Cross(at->right(), hit.normal), hit.normal));
}

void SetNormalUp::Reflect(engine::Reflector& r) {
    CommenEvents::Reflect(r);
    r.Method("SetNormal", &SetNormalUp::SetNormal);
}

}  // namespace QuorvelGameKit
