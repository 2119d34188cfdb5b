#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"

namespace QuorvelGameKit {

// Raises VisibleCallback when a renderer of its object comes into the view of any camera, and
// InvisibleCallback when it has left the view of every camera.
class VisibleEvents : public engine::Behaviour {
public:
    engine::Event<> VisibleCallback;
    engine::Event<> InvisibleCallback;

    void Reflect(engine::Reflector& r);

    void OnBecameVisible() override;
    void OnBecameInvisible() override;
};

}  // namespace QuorvelGameKit
