#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/StringReference.h"

namespace engine {
class Collider3D;
}

namespace QuorvelGameKit {

// Raises its events for the 3D trigger contacts of objects whose tag equals `_TagName`'s current
// value, letter for letter. A shared variable that is not set lets nothing pass.
class TriggerTag3D : public engine::Behaviour {
public:
    StringReference _TagName;
    engine::Event<> _OnTrggierEnter;
    engine::Event<> _OnTriggerExit;

    void OnTriggerEnter(engine::Collider3D* other) override;
    void OnTriggerExit(engine::Collider3D* other) override;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;
};

}  // namespace QuorvelGameKit
