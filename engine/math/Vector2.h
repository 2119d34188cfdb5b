/*
 * Provides a 2D float vector with its arithmetic, interpolation and tolerant comparison. Simple
 * operations are inline, mostly constexpr, while the longer ones are only declared here. The
 * operators and static functions return new values; Set(), Normalize(), the compound assignments
 * and the writable index change the vector in place. Two private thresholds decide when a vector
 * is too short to normalize and when two vectors count as equal.
 */
#pragma once

#include <cassert>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

// A 2D point or direction: +X right, +Y up.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    constexpr float operator[](int index) const {
        // The assert is the only range check. With NDEBUG defined, any index other than 0 selects
        // y.
        assert(index >= 0 && index < 2);
        return index == 0 ? x : y;
    }
    constexpr float& operator[](int index) {
        assert(index >= 0 && index < 2);
        return index == 0 ? x : y;
    }

    constexpr void Set(float newX, float newY) {
        x = newX;
        y = newY;
    }

    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Avoids the square root, so it suits comparisons against a squared limit.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // Vectors no longer than NormalizeThreshold have no reliable direction and become zero.
    Vector2 normalized() const {
        const float length = magnitude();
        // The threshold also keeps a zero length out of the division. Callers can detect a missing
        // direction by comparing the result with zero().
        return length > NormalizeThreshold ? Vector2(x / length, y / length) : zero();
    }
    void Normalize() { *this = normalized(); }

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        // Clamping t keeps the result between a and b.
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        // A t outside [0, 1] extrapolates: from 2 to 6 with t = 1.5 gives 8.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    // Works per component, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2).
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    // Rotated 90 degrees counter-clockwise: right becomes up.
    static constexpr Vector2 Perpendicular(const Vector2& direction) { return {-direction.y, direction.x}; }
    // Removes twice the part of inDirection that lies along inNormal, which must be unit length.
    // (1, -1) against normal (0, 1) has dot product -1 and becomes (1, 1). Flipping the normal
    // changes nothing, because its sign enters twice.
    static constexpr Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal) {
        return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
    }

    // A negative maxDistanceDelta moves away from target.
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    // Shortens vector to maxLength along its own direction; one already within the limit comes
    // back unchanged.
    static Vector2 ClampMagnitude(const Vector2& vector, float maxLength);
    // Unsigned angle in degrees, [0, 180]; 0 when either vector is (nearly) zero.
    static float Angle(const Vector2& from, const Vector2& to);
    // Positive when to is counter-clockwise from from.
    static float SignedAngle(const Vector2& from, const Vector2& to);
    // See Mathf::SmoothDamp; maxSpeed caps the speed along the path, not per axis.
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);

    // Exact comparison is useless after arithmetic: vectors closer than 1e-5 compare equal.
    constexpr bool operator==(const Vector2& other) const {
        const float dx = x - other.x;
        const float dy = y - other.y;
        // Compares squared distances to avoid a root. Equality with a tolerance is not transitive:
        // x values of 0, 0.8e-5 and 1.6e-5 match their neighbours, but the first and last differ.
        // That makes it unsuitable for keys in hashed or sorted containers.
        return dx * dx + dy * dy < EqualitySqrDistance;
    }

    // The compound operators return the vector itself, so they can be chained.
    constexpr Vector2& operator+=(const Vector2& v) {
        x += v.x;
        y += v.y;
        return *this;
    }
    constexpr Vector2& operator-=(const Vector2& v) {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }

    friend constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(const Vector2& v) { return {-v.x, -v.y}; }
    friend constexpr Vector2 operator*(const Vector2& v, float s) { return {v.x * s, v.y * s}; }
    // Being a non-member lets the scalar stand on the left, as in 2.0f * v.
    friend constexpr Vector2 operator*(float s, const Vector2& v) { return {v.x * s, v.y * s}; }
    // Does not test s, so a caller that divides by a length must rule out zero first, as
    // MoveTowards() does.
    friend constexpr Vector2 operator/(const Vector2& v, float s) { return {v.x / s, v.y / s}; }

private:
    // A length, compared with magnitude() in normalized().
    static constexpr float NormalizeThreshold = 1e-5f;
    // A squared length, the square of 1e-5. To change the tolerance, square the new distance
    // before writing it here.
    static constexpr float EqualitySqrDistance = 1e-10f;
};

}  // namespace engine
