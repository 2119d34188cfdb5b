#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "kit/motion/MoveType.h"
#include "kit/variables/FloatReference.h"
#include "kit/variables/Vector3Reference.h"

namespace QuorvelGameKit {

// The settings checks and run-time guards the motion components share. A setting read through a
// reference can only be judged before the scene runs when it is a constant; a computed or shared
// value is judged when it is read, and a transform is never written with a value that is not
// finite.
class MotionChecks {
public:
    // True, with the constant, when the reference reads a constant of its own.
    static bool Constant(const FloatReference& reference, float& value);
    static bool Constant(const Vector3Reference& reference, engine::Vector3& value);

    // A duration: its reference must be readable, and a constant must be 0 or more.
    static void WarnDuration(const FloatReference& reference, std::string_view name,
                             std::vector<std::string>& warnings);
    // A number that must be finite (and readable).
    static void WarnFinite(const FloatReference& reference, std::string_view name, std::vector<std::string>& warnings);
    static void WarnFinite(const Vector3Reference& reference, std::string_view name,
                           std::vector<std::string>& warnings);

    // A tween's duration or speed, as `type` means it: a speed must be above 0.
    static void WarnMoveValue(const FloatReference& reference, MoveType type, std::string_view name,
                              std::vector<std::string>& warnings);

    static bool Finite(float value);
    static bool Finite(const engine::Vector3& value);
    static bool Finite(const engine::Quaternion& value);
};

}  // namespace QuorvelGameKit
