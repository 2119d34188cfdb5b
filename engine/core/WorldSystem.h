#pragma once

namespace engine {

// An engine service that takes part in the frame loop (physics, input, rendering, scene
// loading). The world calls the hooks of its systems in the order they were added.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;

    // Before anything else in a frame: poll devices, advance input.
    virtual void OnFrameStart() {}
    // After FixedUpdate in each fixed step: step the physics, then deliver trigger moments.
    virtual void OnFixedStep(float /*fixedDeltaTime*/) {}
    // After Update, before LateUpdate: advance animation, so LateUpdate sees this frame's poses.
    virtual void OnAfterUpdate() {}
    // After LateUpdate: compute which renderers each camera sees.
    virtual void OnVisibility() {}
    virtual void OnRender() {}
    // After end-of-frame destruction: carry out pending scene loads.
    virtual void OnEndOfFrame() {}
    // The world is going away; its objects are still alive.
    virtual void OnWorldShutdown() {}
};

}  // namespace engine
