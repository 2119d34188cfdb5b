#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflection/Reflector.h"

namespace QuorvelGameKit {

// A component with no settings and no behaviour; scenes may hold it.
class TransformActions : public engine::Behaviour {
public:
    void Reflect(engine::Reflector& r);
};

}  // namespace QuorvelGameKit
