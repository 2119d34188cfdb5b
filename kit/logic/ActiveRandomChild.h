#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflection/Reflector.h"

namespace QuorvelGameKit {

// Once before its first frame, activates one child of its transform drawn at random and
// deactivates every other child. Without children it does nothing (and draws nothing).
class ActiveRandomChild : public engine::Behaviour {
public:
    void Reflect(engine::Reflector& r);

    void Start() override;
};

}  // namespace QuorvelGameKit
