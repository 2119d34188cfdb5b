#pragma once

#include <string>
#include <vector>

#include "kit/variables/FloatReference.h"

namespace QuorvelGameKit {

// What the float arithmetic components need of their three references: two that can be read
// and a result that can be written, with the same warnings for each of them.
class FloatResult {
public:
    static bool CanCompute(const FloatReference& first, const FloatReference& second, const FloatReference& result);
    static void Warn(const FloatReference& first, const FloatReference& second, const FloatReference& result,
                     std::vector<std::string>& warnings);
};

}  // namespace QuorvelGameKit
