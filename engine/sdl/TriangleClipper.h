#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/sdl/BatchVertex.h"

namespace engine {

// A corner of a triangle in OpenGL clip space (see Matrix4x4), with what it carries: a colour
// and a texture coordinate from the texture's bottom-left corner.
struct ClipVertex {
    Vector4 position;
    Color color;
    Vector2 uv;
};

enum class FaceCulling {
    None,
    // Drops triangles whose corners run counter-clockwise on screen: front faces wind clockwise.
    Back,
    // The same for mirrored objects (a negative scale turns every winding round).
    BackMirrored,
};

// Turns one clip-space triangle into what the renderer draws: the part in front of the near
// plane (none, one or two triangles), in pixels of a drawing area of `width` x `height`.
class TriangleClipper {
public:
    static constexpr int kMaxVertices = 6;

    TriangleClipper(float width, float height) : width_(width), height_(height) {}

    // Writes 0, 3 or 6 vertices to `out` and answers how many. Triangles wholly outside the view
    // volume, facing away (with culling), degenerate or not finite give none.
    int Clip(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, FaceCulling culling,
             BatchVertex out[kMaxVertices]) const;

    // The steps of Clip, for callers that project shared corners once and clip only the
    // triangles that reach behind the near plane.
    static bool InFrontOfNearPlane(const Vector4& p) { return p.z + p.w >= 0.0f && p.w > 0.0f; }
    static bool WhollyOutside(const Vector4& a, const Vector4& b, const Vector4& c);
    // Whether a triangle with these screen corners is drawn: not degenerate, and facing the
    // camera unless culling is off.
    static bool IsDrawn(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c, FaceCulling culling);
    // A corner in front of the near plane, in pixels; false when it lands nowhere finite.
    bool ToScreen(const ClipVertex& vertex, BatchVertex& out) const;

private:
    float width_;
    float height_;
};

}  // namespace engine
