#include "engine/sdl/TriangleClipper.h"

#include <cmath>
#include <iterator>

namespace engine {

namespace {

// Signed distance to the near plane (z = -w in clip space); inside is positive.
float NearDistance(const Vector4& p) { return p.z + p.w; }

// The planes a triangle is cut against, as signed distances; inside is positive.
constexpr float kBand = TriangleClipper::kGuardBand;
using PlaneDistance = float (*)(const Vector4&);
constexpr PlaneDistance kPlanes[] = {
    NearDistance,
    [](const Vector4& p) { return kBand * p.w - p.x; },
    [](const Vector4& p) { return kBand * p.w + p.x; },
    [](const Vector4& p) { return kBand * p.w - p.y; },
    [](const Vector4& p) { return kBand * p.w + p.y; },
};
constexpr int kMaxCorners = 3 + static_cast<int>(std::size(kPlanes));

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

    // Sutherland-Hodgman, one plane after the other: each cut adds at most one corner to the
    // convex polygon.
    ClipVertex polygons[2][kMaxCorners];
    ClipVertex* polygon = polygons[0];
    polygon[0] = a;
    polygon[1] = b;
    polygon[2] = c;
    int count = 3;
    for (const PlaneDistance distance : kPlanes) {
        ClipVertex* cut = polygon == polygons[0] ? polygons[1] : polygons[0];
        int kept = 0;
        for (int i = 0; i < count; ++i) {
            const ClipVertex& current = polygon[i];
            const ClipVertex& next = polygon[(i + 1) % count];
            const float dCurrent = distance(current.position);
            const float dNext = distance(next.position);
            if (dCurrent >= 0.0f) cut[kept++] = current;
            if ((dCurrent >= 0.0f) != (dNext >= 0.0f))
                cut[kept++] = Between(current, next, dCurrent / (dCurrent - dNext));
        }
        polygon = cut;
        count = kept;
        if (count < 3) return 0;
    }

    BatchVertex screen[kMaxCorners];
    for (int i = 0; i < count; ++i) {
        // At the near plane itself w is the near distance, which is positive for every camera.
        if (!(polygon[i].position.w > 0.0f) || !ToScreen(polygon[i], screen[i])) return 0;
    }

    // The cut polygon is flat: its first triangle with an area decides for all.
    bool drawn = false;
    for (int i = 1; i + 1 < count; ++i) {
        if (SignedArea(screen[0], screen[i], screen[i + 1]) == 0.0f) continue;
        drawn = IsDrawn(screen[0], screen[i], screen[i + 1], culling);
        break;
    }
    if (!drawn) return 0;

    // A fan from the first corner.
    int written = 0;
    for (int i = 1; i + 1 < count; ++i) {
        out[written++] = screen[0];
        out[written++] = screen[i];
        out[written++] = screen[i + 1];
    }
    return written;
}

}  // namespace engine
