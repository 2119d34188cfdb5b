#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"

namespace engine {
class Collider2D;
}

namespace QuorvelGameKit {

// Raises its events for the 2D trigger contacts of objects on one of the layers of `_Mask`.
class TriggerLayer2D : public engine::Behaviour {
public:
    engine::LayerMask _Mask;
    engine::Event<> OnTrggierEnter;
    engine::Event<> OnTriggerExit;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;
};

}  // namespace QuorvelGameKit
