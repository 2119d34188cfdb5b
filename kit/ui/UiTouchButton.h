#pragma once

#include "engine/input/Touch.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"
#include "kit/ui/UiTouchBehaviourEvents.h"

namespace QuorvelGameKit {

// An on-screen button held by one finger of its own, so that several can be held at once with
// different fingers. Listens to its own finger tracking while its object is active.
class UiTouchButton : public UiTouchBehaviourEvents {
public:
    engine::Event<> _OnTouch;
    engine::Event<> _OnTouchEnd;

    void Reflect(engine::Reflector& r);

    void OnEnable() override;
    void OnDisable() override;

private:
    void TouchStart(engine::Touch touch);
    void TouchEnd(engine::Touch touch);
    void TouchCanceled(engine::Touch touch);
};

}  // namespace QuorvelGameKit
