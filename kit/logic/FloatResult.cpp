/*
 * Holds the checks that float arithmetic on two inputs and one result needs. CanCompute guards the
 * calculation itself, while Warn puts problems with the same references into words.
 */
#include "kit/logic/FloatResult.h"

#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

bool FloatResult::CanCompute(const FloatReference& first, const FloatReference& second, const FloatReference& result) {
    return ReferenceChecks::CanRead(first) && ReferenceChecks::CanRead(second) && ReferenceChecks::CanWrite(result);
}

void FloatResult::Warn(const FloatReference& first, const FloatReference& second, const FloatReference& result,
                       std::vector<std::string>& warnings) {
    // The names are fixed here, so a caller's fields must carry them for the warnings to fit.
    ReferenceChecks::Warn(first, "_Float1", warnings);
    ReferenceChecks::Warn(second, "_Float2", warnings);
    // A Mode other than 0 or 1 that passes CanWrite does not stop CanCompute.
    if (!ReferenceChecks::CanWrite(result))
        warnings.push_back("_Result writes a FloatVariable that is not set: nothing is written");
    else if (result.Mode != 0 && result.Mode != 1)
        warnings.push_back("_Result has no source (Mode " + std::to_string(result.Mode) + "): the result is lost");
}

}  // namespace QuorvelGameKit
