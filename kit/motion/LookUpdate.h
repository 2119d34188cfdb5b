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

// Keeps Object turning towards Target at SmoothTime degrees per second, its up kept near this
// component's own up; with LookOutsideTheCamera off, only while the renderer on this component's
// object is seen by a camera.
class LookUpdate : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Object;
    GameObjectReference Target;
    FloatReference SmoothTime;  // degrees per second
    bool LookOutsideTheCamera = false;
    bool IsVisible = false;

    void Update() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    // One look step, when the target and Object are live and it may look.
    void _LookUpdateObject();

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;
};

}  // namespace QuorvelGameKit
