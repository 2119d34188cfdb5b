#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Reflector.h"

namespace QuorvelGameKit {

// Sends its object back, at every activation, to the world position it had at the first one.
class ResetPositionOnEnable : public engine::Behaviour {
public:
    engine::Vector3 _startPos;
    bool _posDone = false;

    void OnEnable() override;

    void Reflect(engine::Reflector& r);
};

}  // namespace QuorvelGameKit
