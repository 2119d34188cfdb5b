#include "engine/physics3d/ExactRayHit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// The local-space work is done in double: a shape 10,000 units wide and a ray 1,000 units long
// would otherwise lose the digits that say where on the surface the ray lands.
struct Vec {
    double x = 0, y = 0, z = 0;
    double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
    double& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
};
Vec From(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
double Dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Along(const Vec& p, const Vec& d, double t) { return {p.x + d.x * t, p.y + d.y * t, p.z + d.z * t}; }

constexpr double kNone = std::numeric_limits<double>::infinity();

// The smaller root t >= 0 of |p + t d - c|^2 = r^2 (the ray entering a sphere at c), or kNone.
double EnterSphere(const Vec& p, const Vec& d, const Vec& c, double r) {
    const Vec m{p.x - c.x, p.y - c.y, p.z - c.z};
    const double a = Dot(d, d);
    const double b = Dot(m, d);
    const double k = Dot(m, m) - r * r;
    if (a == 0.0) return kNone;
    const double discriminant = b * b - a * k;
    if (discriminant < 0.0) return kNone;
    const double t = (-b - std::sqrt(discriminant)) / a;
    return t >= 0.0 ? t : kNone;
}

// The ray entering the box of half extents h: the slab method. `axis` is the face's axis.
double EnterBox(const Vec& p, const Vec& d, const Vec& h, int& axis) {
    double enter = -kNone, exit = kNone;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0.0) {
            if (std::fabs(p[i]) > h[i]) return kNone;
            continue;
        }
        double t0 = (-h[i] - p[i]) / d[i], t1 = (h[i] - p[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            axis = i;
        }
        exit = std::min(exit, t1);
        if (enter > exit) return kNone;
    }
    return enter >= 0.0 ? enter : kNone;
}

// The ray entering a capsule along `axis` with half height hh (between the caps' centres) and
// radius r: the side, where it lies between the caps, or the nearer cap. `normal` is set.
double EnterCapsule(const Vec& p, const Vec& d, int axis, double hh, double r, Vec& normal) {
    double best = kNone;
    // The side: the cylinder around the axis, in the plane of the other two axes.
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    const double a = d[u] * d[u] + d[v] * d[v];
    if (a > 0.0) {
        const double b = p[u] * d[u] + p[v] * d[v];
        const double k = p[u] * p[u] + p[v] * p[v] - r * r;
        const double discriminant = b * b - a * k;
        if (discriminant >= 0.0) {
            const double t = (-b - std::sqrt(discriminant)) / a;
            const double along = p[axis] + d[axis] * t;
            if (t >= 0.0 && std::fabs(along) <= hh) {
                best = t;
                const Vec at = Along(p, d, t);
                normal = Vec{};
                normal[u] = at[u] / r;
                normal[v] = at[v] / r;
            }
        }
    }
    for (const double end : {-hh, hh}) {
        Vec centre{};
        centre[axis] = end;
        const double t = EnterSphere(p, d, centre, r);
        if (t < best) {
            const Vec at = Along(p, d, t);
            // Only the cap's outer half: the inner half lies inside the side.
            if ((at[axis] - end) * end < 0.0) continue;
            best = t;
            normal = {(at.x - centre.x) / r, (at.y - centre.y) / r, (at.z - centre.z) / r};
        }
    }
    return best;
}

// Inside or on the surface: a ray that starts there does not hit the shape.
bool Inside(const btCollisionShape& shape, const Vec& p) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const Vec h = From(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
            return std::fabs(p.x) <= h.x && std::fabs(p.y) <= h.y && std::fabs(p.z) <= h.z;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const double r = static_cast<const btSphereShape&>(shape).getRadius();
            return Dot(p, p) <= r * r;
        }
        default: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const int axis = capsule.getUpAxis();
            Vec onAxis{};
            onAxis[axis] = std::clamp(p[axis], -static_cast<double>(capsule.getHalfHeight()),
                                      static_cast<double>(capsule.getHalfHeight()));
            const Vec m{p.x - onAxis.x, p.y - onAxis.y, p.z - onAxis.z};
            const double r = capsule.getRadius();
            return Dot(m, m) <= r * r;
        }
    }
}

}  // namespace

bool HasExactRayHit(const btCollisionShape& shape) {
    const int type = shape.getShapeType();
    return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

bool ExactRayHit(const btCollisionShape& shape, const btTransform& pose, const btVector3& from, const btVector3& to,
                 btScalar& fraction, btVector3& normal) {
    // Into the shape's own space, in double: the pose's inverse applied by hand.
    const btMatrix3x3& basis = pose.getBasis();
    const btVector3& origin = pose.getOrigin();
    const auto local = [&](const btVector3& world) {
        const Vec w{static_cast<double>(world.x()) - origin.x(), static_cast<double>(world.y()) - origin.y(),
                    static_cast<double>(world.z()) - origin.z()};
        Vec out;
        for (int i = 0; i < 3; ++i) out[i] = basis[0][i] * w.x + basis[1][i] * w.y + basis[2][i] * w.z;
        return out;
    };
    const Vec p = local(from);
    const Vec q = local(to);
    const Vec d{q.x - p.x, q.y - p.y, q.z - p.z};
    if (Inside(shape, p)) return false;

    double t = kNone;
    Vec n{};
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const Vec h = From(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
            int axis = 1;
            t = EnterBox(p, d, h, axis);
            if (t != kNone) n[axis] = d[axis] > 0.0 ? -1.0 : 1.0;
            break;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const double r = static_cast<const btSphereShape&>(shape).getRadius();
            t = EnterSphere(p, d, Vec{}, r);
            if (t != kNone) {
                const Vec at = Along(p, d, t);
                n = {at.x / r, at.y / r, at.z / r};
            }
            break;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            t = EnterCapsule(p, d, capsule.getUpAxis(), capsule.getHalfHeight(), capsule.getRadius(), n);
            break;
        }
        default:
            return false;
    }
    if (!(t <= 1.0)) return false;
    fraction = static_cast<btScalar>(t);
    normal = (basis * btVector3(static_cast<btScalar>(n.x), static_cast<btScalar>(n.y), static_cast<btScalar>(n.z)))
                 .normalized();
    return true;
}

}  // namespace engine
