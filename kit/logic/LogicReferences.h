#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kit/variables/IntReference.h"
#include "kit/variables/StringReference.h"

namespace QuorvelGameKit {

// The whole-number and text references of this module's components: one that chose a shared
// variable that is not set would stop on the dead handle, so the components ask first and skip
// their work, and warn in the words the other references' checks use.
class LogicReferences {
public:
    static bool CanRead(const IntReference& reference) { return reference.IsConstant || reference.Variable; }
    static bool CanRead(const StringReference& reference) { return reference.IsConstant || reference.Variable; }

    static void Warn(const IntReference& reference, std::string_view name, std::vector<std::string>& warnings);
    static void Warn(const StringReference& reference, std::string_view name, std::vector<std::string>& warnings);
};

}  // namespace QuorvelGameKit
