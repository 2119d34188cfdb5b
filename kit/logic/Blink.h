#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/FloatReference.h"
#include "kit/variables/GameObjectReference.h"

namespace QuorvelGameKit {

// Switches the object of _Object on and off: each frame adds the frame time to _tang while it
// is below _BlinkInterval; the frame that finds it reached sets _tang to 0 and flips the
// object's own active flag (adding no time), so an interval of 0.5 s toggles every half second
// plus one frame. It must live on another object than the one it toggles: an inactive object
// runs no frames, so a blink that switched itself off would stay off.
class Blink : public engine::Behaviour {
public:
    FloatReference _BlinkInterval;  // seconds
    GameObjectReference _Object;
    float _tang = 0.0f;  // seconds since the last toggle

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void Update() override;
};

}  // namespace QuorvelGameKit
