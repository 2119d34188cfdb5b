#include "engine/sdl/TriangleClipper.h"

#include <cmath>

namespace engine {

namespace {

// Signed distance to the near plane (z = -w in clip space); inside is positive.
float NearDistance(const Vector4& p) { return p.z + p.w; }

ClipVertex Between(const ClipVertex& from, const ClipVertex& to, float t) {
    const Vector4 p{from.position.x + (to.position.x - from.position.x) * t,
                    from.position.y + (to.position.y - from.position.y) * t,
                    from.position.z + (to.position.z - from.position.z) * t,
                    from.position.w + (to.position.w - from.position.w) * t};
    return {p, Color::LerpUnclamped(from.color, to.color, t), Vector2::LerpUnclamped(from.uv, to.uv, t)};
}

float SignedArea(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

}  // namespace

// Whether all three corners lie beyond the same side of the view volume.
bool TriangleClipper::WhollyOutside(const Vector4& a, const Vector4& b, const Vector4& c) {
    if (a.x > a.w && b.x > b.w && c.x > c.w) return true;
    if (a.x < -a.w && b.x < -b.w && c.x < -c.w) return true;
    if (a.y > a.w && b.y > b.w && c.y > c.w) return true;
    if (a.y < -a.w && b.y < -b.w && c.y < -c.w) return true;
    if (a.z > a.w && b.z > b.w && c.z > c.w) return true;
    return NearDistance(a) < 0.0f && NearDistance(b) < 0.0f && NearDistance(c) < 0.0f;
}

bool TriangleClipper::ToScreen(const ClipVertex& vertex, BatchVertex& out) const {
    const float inverseW = 1.0f / vertex.position.w;
    out.x = (vertex.position.x * inverseW + 1.0f) * 0.5f * width_;
    // Clip space has +Y up; SDL counts rows from the top.
    out.y = (1.0f - vertex.position.y * inverseW) * 0.5f * height_;
    out.color = PackColor(vertex.color);
    out.u = vertex.uv.x;
    out.v = 1.0f - vertex.uv.y;
    return std::isfinite(out.x) && std::isfinite(out.y);
}

bool TriangleClipper::IsDrawn(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c, FaceCulling culling) {
    // Rows grow downwards, so a corner order that looks clockwise has a positive area here.
    const float area = SignedArea(a, b, c);
    if (area == 0.0f) return false;
    if (culling == FaceCulling::Back) return area > 0.0f;
    if (culling == FaceCulling::BackMirrored) return area < 0.0f;
    return true;
}

int TriangleClipper::Clip(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, FaceCulling culling,
                          BatchVertex out[kMaxVertices]) const {
    if (WhollyOutside(a.position, b.position, c.position)) return 0;

    // Sutherland-Hodgman against the near plane: a triangle becomes a polygon of up to four corners.
    const ClipVertex* corners[3] = {&a, &b, &c};
    ClipVertex polygon[4];
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        const ClipVertex& current = *corners[i];
        const ClipVertex& next = *corners[(i + 1) % 3];
        const float dCurrent = NearDistance(current.position);
        const float dNext = NearDistance(next.position);
        if (dCurrent >= 0.0f) polygon[count++] = current;
        if ((dCurrent >= 0.0f) != (dNext >= 0.0f))
            polygon[count++] = Between(current, next, dCurrent / (dCurrent - dNext));
    }
    if (count < 3) return 0;

    BatchVertex screen[4];
    for (int i = 0; i < count; ++i) {
        // At the near plane itself w is the near distance, which is positive for every camera.
        if (!(polygon[i].position.w > 0.0f) || !ToScreen(polygon[i], screen[i])) return 0;
    }

    // A clipped quad is flat: its first triangle decides for both (or, when that one has no
    // area, the second).
    if (!IsDrawn(screen[0], screen[1], screen[2], culling) &&
        (count == 3 || !IsDrawn(screen[0], screen[2], screen[3], culling)))
        return 0;

    out[0] = screen[0];
    out[1] = screen[1];
    out[2] = screen[2];
    if (count == 3) return 3;
    out[3] = screen[0];
    out[4] = screen[2];
    out[5] = screen[3];
    return 6;
}

}  // namespace engine
