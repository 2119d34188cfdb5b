/*
 * Vector operations that need roots, trigonometry or a guard against vectors too short to have a
 * direction. RotateTowards and SlerpUnclamped share one pattern: split each vector into length and
 * unit direction, turn the direction through TurnInPlane, then scale it by a length worked out
 * separately. SmoothDamp alone carries state from call to call, in the caller's currentVelocity.
 */
#include "engine/math/Vector3.h"

namespace engine {

namespace {

// Below this length a vector's direction is noise, so rotation-based operations fall back to
// straight-line behaviour.
constexpr float kDirectionThreshold = 1e-5f;

// Turns the unit vector `from` by `radians` inside the plane it spans with the unit vector `to`.
Vector3 TurnInPlane(const Vector3& from, const Vector3& to, float radians) {
    // Removing the part of `to` along `from` leaves the in-plane axis at right angles: (1, 0, 0)
    // and (0.6, 0.8, 0) give (0, 0.8, 0).
    Vector3 perpendicular = to - from * Vector3::Dot(from, to);
    float length = perpendicular.magnitude();
    if (length < 1e-6f) {
        // (Anti)parallel: every plane through from is equally valid, pick one deterministically.
        perpendicular = Vector3::Cross(from, Vector3::right());
        // `from` lies along the X axis here, so its cross product with right vanishes; up is then
        // certain to be perpendicular.
        if (perpendicular.sqrMagnitude() < 1e-6f) {
            perpendicular = Vector3::Cross(from, Vector3::up());
        }
        length = perpendicular.magnitude();
    }
    return from * std::cos(radians) + perpendicular * (std::sin(radians) / length);
}

}  // namespace

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 toTarget = target - current;
    const float sqrDistance = toTarget.sqrMagnitude();
    // Squaring hides the sign, so a delta of -2 at distance 1 would snap to the target without the
    // >= 0 test. The zero test keeps the division below from being 0 / 0.
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(const Vector3& vector, float maxLength) {
    const float sqrLength = vector.sqrMagnitude();
    if (sqrLength > maxLength * maxLength) {
        return vector / std::sqrt(sqrLength) * maxLength;
    }
    return vector;
}

Vector3 Vector3::Project(const Vector3& vector, const Vector3& onNormal) {
    const float sqrLength = onNormal.sqrMagnitude();
    if (sqrLength < Mathf::Epsilon) {
        return zero();
    }
    return onNormal * (Dot(vector, onNormal) / sqrLength);
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    // One root of the product gives both lengths multiplied together.
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the cosine of (anti)parallel vectors just past +-1, where acos is NaN.
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // Same spring as Mathf::SmoothDamp, applied to the offset vector as a whole.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715, about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    Vector3 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float sqrChange = change.sqrMagnitude();
    // Shortening the whole offset keeps its direction, which clamping each axis would bend.
    if (sqrChange > maxChange * maxChange) {
        change = change / std::sqrt(sqrChange) * maxChange;
    }
    // Equals target unless the offset was shortened; then it is a nearer point on the same line.
    const Vector3 limitedTarget = current - change;

    // Must be computed before currentVelocity is overwritten, because the new position also
    // depends on the old velocity.
    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = limitedTarget + (change + temp) * decay;

    // Positive once output has passed target: going from 0 to 1 and reaching 1.1 gives 1 * 0.1.
    // Snapping and clearing the velocity prevents oscillation.
    if (Dot(target - current, output - target) > 0.0f) {
        output = target;
        currentVelocity = zero();
    }
    return output;
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    const float currentLength = current.magnitude();
    const float targetLength = target.magnitude();
    if (currentLength <= kDirectionThreshold || targetLength <= kDirectionThreshold) {
        return MoveTowards(current, target, maxMagnitudeDelta);
    }
    const Vector3 from = current / currentLength;
    const Vector3 to = target / targetLength;
    const float angle = std::acos(Mathf::Clamp(Dot(from, to), -1.0f, 1.0f));
    const float length = Mathf::MoveTowards(currentLength, targetLength, maxMagnitudeDelta);
    // Also catches an angle of zero, so TurnInPlane is not asked to turn between equal directions
    // unless the delta is negative.
    if (maxRadiansDelta >= angle) {
        return to * length;
    }
    // Turning away stops at the direction opposite the target.
    const float step = Mathf::Max(maxRadiansDelta, angle - Mathf::PI);
    return TurnInPlane(from, to, step) * length;
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    const float lengthA = a.magnitude();
    const float lengthB = b.magnitude();
    if (lengthA <= kDirectionThreshold || lengthB <= kDirectionThreshold) {
        return LerpUnclamped(a, b, t);
    }
    const Vector3 from = a / lengthA;
    const Vector3 to = b / lengthB;
    const float angle = std::acos(Mathf::Clamp(Dot(from, to), -1.0f, 1.0f));
    // A t outside [0, 1] keeps turning in the same plane. At a right angle with lengths 1 and 3, t
    // = 0.5 gives 45 degrees and length 2.
    return TurnInPlane(from, to, angle * t) * Mathf::LerpUnclamped(lengthA, lengthB, t);
}

}  // namespace engine
