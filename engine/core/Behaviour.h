#pragma once

#include "engine/core/Component.h"

namespace engine {

// A component that can be switched off. A disabled behaviour keeps its place on the object but
// gets no per-frame moments; enabling it again sends OnEnable.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void enabled(bool value);
    bool isActiveAndEnabled() const;

protected:
    Behaviour() = default;
};

}  // namespace engine
