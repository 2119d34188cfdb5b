#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/mesh/Bounds.h"

namespace engine {

// Something a camera can see. Visibility is worked out once a frame, after LateUpdate (see
// VisibilitySystem); isVisible() answers the last pass.
//
// The world box is cached. It follows from two things: the transform's world values and what
// the renderer draws. The transform's changeCount() moves on whenever its world values may have
// changed, its own writes and those of any ancestor alike: a move marks the moved transform and
// every current transform below it stale, each counting once, and reading the count makes this
// transform and its ancestors current again, so the next move above it reaches it and counts.
// What the renderer draws is summed up by a Geometry (the mesh or sprite by instance id, its
// revision, the flips); a derived class answers it cheaply each time. The box is worked out
// again only when either has moved on since it was last worked out, and the local box (which for
// a mesh means a walk over its vertices) only when the Geometry has.
class Renderer : public Behaviour {
public:
    bool isVisible() const { return visible_; }
    // The box around what it draws, in world space.
    Bounds bounds() const {
        RefreshWorldBox();
        return box_.world;
    }
    // A renderer with nothing to draw is never visible.
    bool HasGeometry() const { return CurrentGeometry().drawable(); }

    void Awake() override;

protected:
    Renderer() = default;

    // What the box depends on besides the transform: two Geometries are equal only if the
    // local boxes they stand for are. Eight bytes, so that it travels in one register.
    struct Geometry {
        int32_t sourceId = 0;   // the instance id of the mesh or sprite (never 0), 0 for nothing to draw
        uint32_t revision = 0;  // what else the local box follows (a mesh's revision, a sprite's flips)
        bool drawable() const { return sourceId != 0; }
        bool operator==(const Geometry&) const = default;
    };
    // Asked at every read of the box: resolves the handles to what is drawn, no more.
    virtual Geometry CurrentGeometry() const = 0;
    // The box in the object's own space of what is drawn (an empty box at the origin for
    // nothing); asked only when CurrentGeometry() has changed.
    virtual Bounds LocalBounds() const = 0;

    // The world box around a local box carried through `localToWorld`: the transformed centre,
    // with the extents spread by the absolute matrix (the same box the eight corners give).
    static Bounds ToWorld(const Matrix4x4& localToWorld, const Bounds& local);

private:
    friend class VisibilitySystem;

    struct BoxCache {
        Geometry geometry;
        uint32_t transformChanges = 0;
        bool valid = false;
        Bounds local;
        Bounds world;
    };

    // Brings box_ up to date; answers whether there is anything to draw. Inline, since the
    // visibility pass asks it of every renderer every frame and mostly finds nothing changed.
    bool RefreshWorldBox() const {
        const Geometry geometry = CurrentGeometry();
        const uint32_t changes = transform()->changeCount();
        if (!box_.valid || geometry != box_.geometry || changes != box_.transformChanges) Rebox(geometry, changes);
        return geometry.drawable();
    }
    void Rebox(const Geometry& geometry, uint32_t transformChanges) const;

    bool visible_ = false;
    mutable BoxCache box_;
};

}  // namespace engine
