#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/StringReference.h"

namespace QuorvelGameKit {

// IfFloatChange for text, compared exactly. Before the first frame no text has been seen, which
// is not the same as an empty text: the first frame raises _OnChange whatever _Value holds,
// empty included, unless DontCallOnEnable took the value at the activation before it.
//
// _delta has no file form (a file cannot tell "none" from ""), so it is not among the reflected
// fields: a copy made by Instantiate starts with no text seen, as a new component does.
class IfStringChange : public engine::Behaviour {
public:
    bool DontCallOnEnable = false;
    StringReference _Value;
    engine::Event<> _OnChange;
    std::optional<std::string> _delta;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void OnEnable() override;
    void Update() override;
};

}  // namespace QuorvelGameKit
