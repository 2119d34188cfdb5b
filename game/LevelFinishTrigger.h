#pragma once

#include "engine/core/Behaviour.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/reflection/Reflector.h"

namespace QuorvelGameKit {

// A 2D finish line whose reaction is not decided yet: a beginning contact does nothing.
class LevelFinishTrigger : public engine::Behaviour {
public:
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    void Reflect(engine::Reflector& r);
};

}  // namespace QuorvelGameKit
