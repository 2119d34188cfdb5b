#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"

namespace QuorvelGameKit {

// One animation marker turned into an editor-wired event: _AnimationEvent raises _Event when the
// marker's string equals _Name exactly (letter case included).
class SimpleAnimationEvent : public engine::Behaviour {
public:
    std::string _Name;
    engine::Event<> _Event;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void _AnimationEvent(std::string _value);
};

}  // namespace QuorvelGameKit
