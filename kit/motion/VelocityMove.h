#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/reflection/Reflector.h"

namespace QuorvelGameKit {

// Sets the horizontal velocity of the 3D rigid body on its object, keeping the vertical one.
class VelocityMove : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody3D> _rb;

    void Awake() override;

    // The body's velocity becomes (_direction.x, its current vertical velocity, _direction.z).
    void Move(engine::Vector3 _direction);

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;
};

}  // namespace QuorvelGameKit
