/*
 * A plain value type of four floats with arithmetic, interpolation and tolerant comparison, nearly
 * all of it inline and usable in constant expressions. All four components are treated alike: w
 * takes part in lengths, dot products, scaling and equality just as x, y and z do, and nothing
 * here divides by it. Crossing to or from Vector3 is therefore where the caller decides what w
 * means.
 */
#pragma once

#include <cassert>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

// Homogeneous coordinates and other four-component data (matrix rows and columns).
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    // w keeps its member default, so Vector4(1, 2, 3) is (1, 2, 3, 0).
    constexpr Vector4(float x, float y, float z) : x(x), y(y), z(z) {}
    // Pass w = 1 for a point that a matrix's translation should move, 0 for a direction that it
    // should leave alone.
    constexpr Vector4(const Vector3& v, float w) : x(v.x), y(v.y), z(v.z), w(w) {}
    // Conversions zero or drop w: a direction, not a point. Explicit so that w is never lost by accident.
    explicit constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z) {}
    // No perspective divide: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3). Divide by w first
    // where projected coordinates are wanted.
    explicit constexpr operator Vector3() const { return {x, y, z}; }

    constexpr float operator[](int index) const {
        // Where NDEBUG removes the assert, an index outside 0 to 3 falls through to w.
        assert(index >= 0 && index < 4);
        return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
    }
    constexpr float& operator[](int index) {
        assert(index >= 0 && index < 4);
        // Each branch is an lvalue, so the conditional yields the member itself and assigning
        // through the result changes this vector.
        return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
    }

    constexpr void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }

    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    // Vectors no longer than NormalizeThreshold have no reliable direction and become zero.
    Vector4 normalized() const {
        // w counts towards the length: (0, 3, 0, 4) has length 5 and becomes (0, 0.6, 0, 0.8). A
        // NaN length fails the comparison and also gives zero.
        const float length = magnitude();
        return length > NormalizeThreshold ? Vector4(x / length, y / length, z / length, w / length) : zero();
    }
    void Normalize() { *this = normalized(); }

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        // Out-of-range t stops at an end, so 1.5 gives the same result as 1.
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        // At t = 1 this computes a + (b - a), which rounding can leave slightly off b.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        // Chosen per component, so the result may equal neither input: (1, 5, 0, 0) and (3, 2, 0,
        // 0) give (1, 2, 0, 0).
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
    // A negative maxDistanceDelta moves away from target.
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);

    // Exact comparison is useless after arithmetic: vectors closer than 1e-5 compare equal.
    constexpr bool operator==(const Vector4& other) const {
        const float dx = x - other.x;
        const float dy = y - other.y;
        const float dz = z - other.z;
        const float dw = w - other.w;
        // Not transitive: along one axis 0 equals 0.8e-5 and that equals 1.6e-5, yet 0 and 1.6e-5
        // differ. This makes it unsuitable as a key comparison for hashing. A NaN component makes
        // the result false.
        return dx * dx + dy * dy + dz * dz + dw * dw < EqualitySqrDistance;
    }

    constexpr Vector4& operator+=(const Vector4& v) {
        x += v.x;
        y += v.y;
        z += v.z;
        w += v.w;
        return *this;
    }
    constexpr Vector4& operator-=(const Vector4& v) {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        w -= v.w;
        return *this;
    }
    constexpr Vector4& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    constexpr Vector4& operator/=(float s) {
        // No zero check: dividing by 0 follows floating-point rules and yields infinities or NaN.
        x /= s;
        y /= s;
        z /= s;
        w /= s;
        return *this;
    }

    friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& v) { return {-v.x, -v.y, -v.z, -v.w}; }
    friend constexpr Vector4 operator*(const Vector4& v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
    friend constexpr Vector4 operator*(float s, const Vector4& v) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
    friend constexpr Vector4 operator/(const Vector4& v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }

private:
    static constexpr float NormalizeThreshold = 1e-5f;
    // The square of the 1e-5 tolerance, since operator== compares squared distances to avoid a
    // root.
    static constexpr float EqualitySqrDistance = 1e-10f;
};

}  // namespace engine
