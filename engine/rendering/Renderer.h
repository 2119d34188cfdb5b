#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Matrix4x4.h"
#include "engine/mesh/Bounds.h"

namespace engine {

// Something a camera can see. Visibility is worked out once a frame, after LateUpdate (see
// VisibilitySystem); isVisible() answers the last pass.
class Renderer : public Behaviour {
public:
    bool isVisible() const { return visible_; }
    // The box around what it draws, in world space.
    virtual Bounds bounds() const = 0;
    // A renderer with nothing to draw is never visible.
    virtual bool HasGeometry() const { return true; }

    void Awake() override;

protected:
    Renderer() = default;

    // The world box around a local box carried through `localToWorld`: the transformed centre,
    // with the extents spread by the absolute matrix (the same box the eight corners give).
    static Bounds ToWorld(const Matrix4x4& localToWorld, const Bounds& local);

private:
    friend class VisibilitySystem;
    bool visible_ = false;
};

}  // namespace engine
