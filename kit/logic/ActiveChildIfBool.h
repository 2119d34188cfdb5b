#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/BoolReference.h"

namespace QuorvelGameKit {

// Every frame keeps _child active exactly while _Value is true. Without a live _child it takes
// the first child of its own transform; with neither (or a _Value that cannot be read) it
// switches nothing.
class ActiveChildIfBool : public engine::Behaviour {
public:
    BoolReference _Value;
    engine::Ref<engine::GameObject> _child;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void Update() override;
};

}  // namespace QuorvelGameKit
