#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/FloatReference.h"
#include "kit/variables/GameObjectReference.h"

namespace QuorvelGameKit {

// Turns `Target` a step towards `LookTarget` every frame, through the tween's look-update, while
// a renderer of its own object is in view of a camera or `LookOutsideTheCamera` is set.
class ITweenLookUpdate : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Target;
    GameObjectReference LookTarget;
    std::string Axis;     // "x", "y", "z", or empty for a full turn
    FloatReference Time;  // seconds
    bool LookOutsideTheCamera = false;
    bool IsVisible = false;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void Update() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    // One step, if allowed. A setting the look-update would refuse (an axis it does not know, a
    // time that is not a finite number) makes no step rather than a warning every frame.
    void _LookUpdateObject();

    static bool IsAxis(const std::string& axis);
};

}  // namespace QuorvelGameKit
