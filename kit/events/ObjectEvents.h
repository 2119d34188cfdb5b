#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"

namespace QuorvelGameKit {

// Raises an editor-wired event at each lifecycle moment of its object: AwakeCallback when the
// component is created, OnEnableCallback at every activation, OnStartCallback once before the
// first frame, OnDisableCallback at every deactivation. An object active when its scene loads
// raises AwakeCallback, OnEnableCallback, then (in the next frame) OnStartCallback.
class ObjectEvents : public engine::Behaviour {
public:
    engine::Event<> AwakeCallback;
    engine::Event<> OnEnableCallback;
    engine::Event<> OnStartCallback;
    engine::Event<> OnDisableCallback;

    void Reflect(engine::Reflector& r);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
};

}  // namespace QuorvelGameKit
