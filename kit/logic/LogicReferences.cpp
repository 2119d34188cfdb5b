/*
 * Puts an unset shared variable into words for int and string references. Both overloads rely on
 * CanRead, the test the components make before reading, so warning and skipped work go together.
 */
#include "kit/logic/LogicReferences.h"

#include "kit/variables/StringVariable.h"

namespace QuorvelGameKit {

void LogicReferences::Warn(const IntReference& reference, std::string_view name, std::vector<std::string>& warnings) {
    if (!CanRead(reference)) warnings.push_back(std::string(name) + " reads an IntVariable that is not set");
}

void LogicReferences::Warn(const StringReference& reference, std::string_view name,
                           std::vector<std::string>& warnings) {
    if (!CanRead(reference)) warnings.push_back(std::string(name) + " reads a StringVariable that is not set");
}

}  // namespace QuorvelGameKit
