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

// Turns one clip-space triangle into what the renderer draws, in pixels of a drawing area of
// `width` x `height`: the part of it in front of the near plane and inside the guard band, a
// frame around the view as wide again as the view on every side (|x| and |y| at most kGuardBand
// times w). A triangle that reaches past it is cut, so every corner handed to the renderer lies
// within a view's width or height of the screen: triangles far larger than the view (a floor to
// the horizon, a backdrop) keep coordinates that every renderer draws the same, and triangles
// just off the edges, the common case, are not cut at all.
class TriangleClipper {
public:
    static constexpr float kGuardBand = 3.0f;
    // A triangle cut by the near plane and the four sides of the guard band has at most eight
    // corners: six triangles.
    static constexpr int kMaxVertices = 18;

    TriangleClipper(float width, float height) : width_(width), height_(height) {}

    // Writes a multiple of 3 vertices, up to kMaxVertices, to `out` and answers how many.
    // Triangles wholly outside the view volume, facing away (with culling), degenerate or not
    // finite give none.
    int Clip(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, FaceCulling culling,
             BatchVertex out[kMaxVertices]) const;

    // The steps of Clip, for callers that project shared corners once and clip only the
    // triangles with a corner outside the guard band or behind the near plane.
    static bool InFrontOfNearPlane(const Vector4& p) { return p.z + p.w >= 0.0f && p.w > 0.0f; }
    static bool InGuardBand(const Vector4& p) {
        return InFrontOfNearPlane(p) && p.x <= kGuardBand * p.w && -p.x <= kGuardBand * p.w &&
               p.y <= kGuardBand * p.w && -p.y <= kGuardBand * p.w;
    }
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
