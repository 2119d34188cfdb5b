/*
 * Judges motion settings ahead of the run, and tells finite values from the rest. The Warn methods
 * first let ReferenceChecks report on the reference, then ask Constant for its own value and test
 * that value's range. A reference that reads from elsewhere gets no range test here, since
 * Constant answers false for it.
 */
#include "kit/motion/MotionChecks.h"

#include <fmt/format.h>

#include <cmath>

#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

bool MotionChecks::Constant(const FloatReference& reference, float& value) {
    // Mode 0 with Advanced set does not count as a constant; `value` then keeps what the caller
    // put in it.
    if (reference.Mode != 0 || reference.Advanced) return false;
    value = reference.FloatValue;
    return true;
}

bool MotionChecks::Constant(const Vector3Reference& reference, engine::Vector3& value) {
    if (reference.Type != 0) return false;
    value = reference.Constance;
    return true;
}

void MotionChecks::WarnDuration(const FloatReference& reference, std::string_view name,
                                std::vector<std::string>& warnings) {
    ReferenceChecks::Warn(reference, name, warnings);
    float value = 0.0f;
    // Negating the whole range reports every bad constant in one test: -1 fails the first half,
    // infinity passes it and fails the second. 0 is accepted.
    if (Constant(reference, value) && !(value >= 0.0f && std::isfinite(value)))
        warnings.push_back(fmt::format("{} must be 0 or more seconds, not {}", name, value));
}

void MotionChecks::WarnFinite(const FloatReference& reference, std::string_view name,
                              std::vector<std::string>& warnings) {
    ReferenceChecks::Warn(reference, name, warnings);
    float value = 0.0f;
    if (Constant(reference, value) && !std::isfinite(value))
        warnings.push_back(fmt::format("{} must be a finite number, not {}", name, value));
}

void MotionChecks::WarnFinite(const Vector3Reference& reference, std::string_view name,
                              std::vector<std::string>& warnings) {
    ReferenceChecks::Warn(reference, name, warnings);
    engine::Vector3 value;
    if (Constant(reference, value) && !Finite(value))
        warnings.push_back(fmt::format("{} must hold finite numbers", name));
}

void MotionChecks::WarnMoveValue(const FloatReference& reference, MoveType type, std::string_view name,
                                 std::vector<std::string>& warnings) {
    // Types other than speed are judged as durations, where 0 passes; a speed of 0 is reported
    // below. Returning here also keeps the reference from being checked twice.
    if (type != MoveType::speed) return WarnDuration(reference, name, warnings);
    ReferenceChecks::Warn(reference, name, warnings);
    float value = 0.0f;
    if (Constant(reference, value) && !(value > 0.0f && std::isfinite(value)))
        warnings.push_back(fmt::format("{} is a speed and must be above 0, not {}", name, value));
}

bool MotionChecks::Finite(float value) { return std::isfinite(value); }

// One component that is not finite fails the whole vector.
bool MotionChecks::Finite(const engine::Vector3& value) {
    return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z);
}

bool MotionChecks::Finite(const engine::Quaternion& value) {
    return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z) && std::isfinite(value.w);
}

}  // namespace QuorvelGameKit
