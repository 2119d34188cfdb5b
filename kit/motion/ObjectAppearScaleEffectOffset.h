#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Reflector.h"
#include "kit/timing/WaitTimer.h"

namespace QuorvelGameKit {

// Holds the object at scale zero for a delay set by its place among its siblings ((index + 1) x
// 0.1 seconds), then grows it as ObjectAppearScaleEffect does, whenever it becomes active:
// siblings carrying it pop up one after another. An activation while it still waits or grows
// starts again from nothing.
class ObjectAppearScaleEffectOffset : public engine::Behaviour {
public:
    static constexpr float kDelayStep = 0.1f;  // seconds per sibling

    float _delayMax = 0.0f;  // seconds
    engine::Vector3 _originalScale;

    void Reflect(engine::Reflector& r);

    void Awake() override;
    void OnEnable() override;

private:
    void StartGrowth();

    engine::Ref<WaitTimer> delay_;
    engine::Ref<WaitTimer> growth_;
};

}  // namespace QuorvelGameKit
