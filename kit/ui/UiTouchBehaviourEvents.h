#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/input/Touch.h"
#include "engine/reflection/Reflector.h"

namespace QuorvelGameKit {

// Follows one finger whose press began on its own UI object and reports that finger's frames.
// A press claims the finger only when the event system made this object its selected object for
// that press (an object with an EventTrigger or an interactable selectable), and only while no
// finger is claimed; of two fingers pressing in one frame, the one whose press selected the
// object claims it, whichever comes first in the touch list. The claim outlives deactivation: the same finger's end or
// cancellation frees it.
//
// Derived components that override the per-frame step call this base step first.
class UiTouchBehaviourEvents : public engine::Behaviour {
public:
    static constexpr int32_t kNoFinger = 1000;

    bool touched = false;
    int32_t id = kNoFinger;
    engine::Action<engine::Touch> OnTouchStart;
    engine::Action<engine::Touch> OnTouchMove;
    engine::Action<engine::Touch> OnTouchStationary;
    engine::Action<engine::Touch> OnTouchEnd;
    engine::Action<engine::Touch> OnTouchCanceled;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

protected:
    void Update() override;

private:
    bool PressClaimsFinger(const engine::Touch& touch) const;
    // The hit object is this object or lies below it.
    bool IsOnThisObject(const engine::GameObject* hit) const;
    void Release();
};

}  // namespace QuorvelGameKit
