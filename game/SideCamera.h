#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Reflector.h"

// Keeps its object beside a target, looking across the track: every frame, after everything has
// moved, its position becomes the target's plus `_Offset`, along X at once (so the rider keeps
// its place on screen at any speed) and along Y and Z eased at `_Ease` per second (so bumps
// and jumps do not shake the picture). The rotation is the object's own, set in the scene.
class SideCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> _Target;
    engine::Vector3 _Offset{5.0f, 2.2f, -11.0f};
    float _Ease = 4.0f;

    // Starts in place, without easing in from where the scene put the camera.
    void Start() override;
    void LateUpdate() override;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;
};
