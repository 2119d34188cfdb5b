#pragma once

#include <cmath>

#include "engine/math/Vector3.h"

namespace engine {

// A rotation as a unit quaternion (x, y, z imaginary, w real). Angles are in degrees. Rotations
// follow the left-hand rule in our left-handed space: +90 about up turns forward into right,
// +90 about right turns up into forward, +90 about forward turns right into up.
//
// A default-constructed Quaternion is all zeros, which is not a rotation: start from identity().
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    constexpr void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }

    // Euler angles in degrees, each in [0, 360), with x read back within [-90, 90] (so as 270..360
    // or 0..90). Euler(q.eulerAngles()) is the same rotation as q. At the poles (x = +-90) the
    // y and z turns share an axis; all of it is reported in y and z is 0.
    Vector3 eulerAngles() const;
    // A (nearly) zero quaternion normalizes to identity.
    Quaternion normalized() const;
    void Normalize() { *this = normalized(); }
    // angle in degrees within [0, 180] about the unit axis; identity gives 0 about right.
    void ToAngleAxis(float& angle, Vector3& axis) const;

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }

    // Rotates z degrees about forward first, then x about right, then y about up
    // (Euler = AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward)).
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    // axis need not be unit length; a zero axis gives identity.
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    // The rotation that turns forward into `forward` and up as close to `upwards` as possible.
    // A zero forward gives identity; when forward is parallel to upwards (or upwards is zero)
    // the result is FromToRotation(Vector3::forward(), forward).
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up());
    // The shortest-arc rotation turning from's direction into to's. Opposite vectors give a half
    // turn about an axis perpendicular to from; a zero vector gives identity.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    // The conjugate, which is the inverse of any unit quaternion.
    static constexpr Quaternion Inverse(const Quaternion& rotation) {
        return {-rotation.x, -rotation.y, -rotation.z, rotation.w};
    }
    // Degrees between two rotations, [0, 180]; differences below ~0.16 degrees read as 0.
    static float Angle(const Quaternion& a, const Quaternion& b);

    // Normalised linear interpolation along the shorter way; t is clamped to [0, 1].
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Constant angular speed along the shorter way; t is clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns from towards to by at most maxDegreesDelta, without overshooting; a negative delta turns away.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    // Same rotation within about 0.16 degrees. q and -q are the same rotation and compare equal.
    bool operator==(const Quaternion& other) const { return std::fabs(Dot(*this, other)) > 1.0f - 1e-6f; }

    // Composition: (a * b) * v == a * (b * v), so b is applied first.
    friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Rotates point; the quaternion must be unit length.
    friend constexpr Vector3 operator*(const Quaternion& rotation, const Vector3& point) {
        // v' = v + w t + u x t with t = 2 (u x v): q v q* without building the matrix.
        const Vector3 u(rotation.x, rotation.y, rotation.z);
        const Vector3 t = 2.0f * Vector3::Cross(u, point);
        return point + rotation.w * t + Vector3::Cross(u, t);
    }
};

}  // namespace engine
