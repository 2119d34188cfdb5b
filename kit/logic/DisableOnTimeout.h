#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflection/Reflector.h"

namespace QuorvelGameKit {

// Deactivates its own object in the first frame in which the time counted since its activation
// (_tang) is no longer below _Time; until then each frame adds the frame time. With _Time 0 the
// object goes off in its first frame; every activation counts from 0 again.
class DisableOnTimeout : public engine::Behaviour {
public:
    float _Time = 0.0f;  // seconds
    float _tang = 0.0f;  // seconds since the activation

    void Reflect(engine::Reflector& r);

    void OnEnable() override;
    void Update() override;
};

}  // namespace QuorvelGameKit
