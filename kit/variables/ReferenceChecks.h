#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kit/variables/BoolReference.h"
#include "kit/variables/FloatReference.h"
#include "kit/variables/GameObjectReference.h"
#include "kit/variables/Vector3Reference.h"

namespace QuorvelGameKit {

// What a component's reference fields need before they are read or written. A reference that
// chose a shared or local variable that is not set would stop on the dead handle, so a component
// that must not stop asks first and skips its own work instead, and every component's settings
// check lists the same faults in the same words. The checks look at what the reference itself names
// (its source and the operands its settings use); what a variable asset computes in turn is the
// asset's own configuration. They allocate nothing, since states ask every frame.
class ReferenceChecks {
public:
    // A chain of local scene-object variables longer than this is taken for a loop.
    static constexpr int kMaxLocalHops = 16;

    static bool CanRead(const FloatReference& reference);
    // A write needs the variable of Mode 1; other sources take it or ignore it.
    static bool CanWrite(const FloatReference& reference);
    static bool CanRead(const Vector3Reference& reference);
    static bool CanRead(const GameObjectReference& reference);
    static bool CanRead(const BoolReference& reference);

    // One line per fault, each starting with `name`.
    static void Warn(const FloatReference& reference, std::string_view name, std::vector<std::string>& warnings);
    static void Warn(const Vector3Reference& reference, std::string_view name, std::vector<std::string>& warnings);
    static void Warn(const BoolReference& reference, std::string_view name, std::vector<std::string>& warnings);
    // `mustName`: a constant that names no scene object is a fault too (the field is the object
    // the state works on).
    static void Warn(const GameObjectReference& reference, std::string_view name, bool mustName,
                     std::vector<std::string>& warnings);
};

}  // namespace QuorvelGameKit
