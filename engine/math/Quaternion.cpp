#include "engine/math/Quaternion.h"

#include "engine/math/Mathf.h"

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfDegreesToRadians = kPi / 360.0;
constexpr double kRadiansToDegrees = 180.0 / kPi;

// Below this the pitch is treated as exactly +-90 degrees: yaw and roll share an axis there.
constexpr double kPoleCosine = 1e-5;

constexpr Quaternion Scaled(const Quaternion& q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }
constexpr Quaternion Sum(const Quaternion& a, const Quaternion& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

// The rotation whose matrix has the given orthonormal columns.
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    const float m00 = right.x, m10 = right.y, m20 = right.z;
    const float m01 = up.x, m11 = up.y, m21 = up.z;
    const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
    // Divide by the largest of the four candidate components to stay well conditioned.
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

// Wraps degrees into [0, 360), making sure rounding to float never produces 360 itself.
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) {
        wrapped += 360.0;
    }
    const float result = static_cast<float>(wrapped);
    return result >= 360.0f ? 0.0f : result;
}

}  // namespace

Quaternion Quaternion::normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    if (length < 1e-20f) {
        return identity();
    }
    return Scaled(*this, 1.0f / length);
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = normalized();
    if (q.w < 0.0f) {
        q = Scaled(q, -1.0f);  // same rotation, the shorter way round
    }
    const double sinHalf = std::sqrt(double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z);
    if (sinHalf < 1e-7) {
        angle = 0.0f;
        axis = Vector3::right();
        return;
    }
    angle = static_cast<float>(2.0 * std::atan2(sinHalf, double(q.w)) * kRadiansToDegrees);
    axis = Vector3(static_cast<float>(q.x / sinHalf), static_cast<float>(q.y / sinHalf),
                   static_cast<float>(q.z / sinHalf));
}

Vector3 Quaternion::eulerAngles() const {
    // Work from the rotation matrix of R = Ry * Rx * Rz, whose entries are
    //   m02 = sy cx, m22 = cy cx, m12 = -sx, m00 = cy cz + sy sx sz, m20 = cy sx sz - sy cz.
    double qx = x, qy = y, qz = z, qw = w;
    const double length = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (length < 1e-20) {
        return Vector3::zero();
    }
    qx /= length;
    qy /= length;
    qz /= length;
    qw /= length;
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m01 = 2.0 * (qx * qy - qw * qz);
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m20 = 2.0 * (qx * qz - qw * qy);
    const double m21 = 2.0 * (qy * qz + qw * qx);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);

    // Yaw first. Near the poles m02 and m22 vanish; there yaw and roll are one turn about the
    // vertical, which is read from the first column as if roll were 0.
    const double yaw = std::hypot(m02, m22) < kPoleCosine ? std::atan2(-m20, m00) : std::atan2(m02, m22);

    // Undo the yaw and read pitch and roll from Ry(-yaw) * R = Rx * Rz. Taking them from what
    // is left, rather than from R directly, absorbs any error in yaw, so the three angles
    // always rebuild the rotation even when yaw is ill conditioned.
    const double cy = std::cos(yaw);
    const double sy = std::sin(yaw);
    const double pitch = std::atan2(-m12, sy * m02 + cy * m22);
    const double roll = std::atan2(-(cy * m01 - sy * m21), cy * m00 - sy * m20);

    return {WrapDegrees(pitch * kRadiansToDegrees), WrapDegrees(yaw * kRadiansToDegrees),
            WrapDegrees(roll * kRadiansToDegrees)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    const double hx = x * kHalfDegreesToRadians;
    const double hy = y * kHalfDegreesToRadians;
    const double hz = z * kHalfDegreesToRadians;
    const double sx = std::sin(hx), cx = std::cos(hx);
    const double sy = std::sin(hy), cy = std::cos(hy);
    const double sz = std::sin(hz), cz = std::cos(hz);
    // Expanded product (0, sy, 0, cy) * (sx, 0, 0, cx) * (0, 0, sz, cz).
    return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
            static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    const double ax = axis.x, ay = axis.y, az = axis.z;
    const double length = std::sqrt(ax * ax + ay * ay + az * az);
    if (!(length > 0.0)) {
        return identity();
    }
    const double half = angle * kHalfDegreesToRadians;
    const double s = std::sin(half) / length;
    return {static_cast<float>(ax * s), static_cast<float>(ay * s), static_cast<float>(az * s),
            static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero()) {
        return identity();
    }
    const Vector3 r = Vector3::Cross(upwards.normalized(), f);
    const float rLength = r.magnitude();
    // Below ~1e-5 rad between the two, "up" no longer fixes the roll.
    if (rLength < 1e-5f) {
        return FromToRotation(Vector3::forward(), f);
    }
    const Vector3 right = r / rLength;
    return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) {
        return identity();
    }
    const float cosine = Vector3::Dot(a, b);
    if (cosine < -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) {
            axis = Vector3::Cross(Vector3::up(), a);
        }
        axis.Normalize();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // Half-angle form: (a x b, 1 + a.b) normalised is the rotation by angle(a, b) about a x b.
    const Vector3 c = Vector3::Cross(a, b);
    return Quaternion(c.x, c.y, c.z, 1.0f + cosine).normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const float dot = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const Quaternion target = Dot(a, b) < 0.0f ? Scaled(b, -1.0f) : b;
    return Sum(Scaled(a, 1.0f - t), Scaled(target, t)).normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float cosine = Dot(a, b);
    Quaternion target = b;
    if (cosine < 0.0f) {
        target = Scaled(b, -1.0f);
        cosine = -cosine;
    }
    // For nearly equal rotations sin(theta) vanishes; the chord is then indistinguishable from the arc.
    if (cosine > 0.9995f) {
        return Sum(Scaled(a, 1.0f - t), Scaled(target, t)).normalized();
    }
    const float theta = std::acos(cosine);
    const float sinTheta = std::sin(theta);
    const float weightA = std::sin((1.0f - t) * theta) / sinTheta;
    const float weightB = std::sin(t * theta) / sinTheta;
    return Sum(Scaled(a, weightA), Scaled(target, weightB)).normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) {
        return to;
    }
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

}  // namespace engine
