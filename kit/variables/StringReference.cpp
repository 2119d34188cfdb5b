/*
 * Reads and writes a text held either in the reference or in a shared StringVariable. A variable
 * is read through GetSet but written into its stored Value, so one that picks from its list does
 * not read back what was written.
 */
#include "kit/variables/StringReference.h"

#include <utility>

#include "kit/variables/StringVariable.h"

namespace QuorvelGameKit {

std::string StringReference::Value() const { return IsConstant ? Constance : Variable->GetSet(); }

void StringReference::Value(std::string value) {
    if (IsConstant)
        Constance = std::move(value);
    else
        Variable->Value = std::move(value);
}

void StringReference::Reflect(engine::Reflector& r) {
    r.Field("IsConstant", IsConstant);
    r.Field("Constance", Constance);
    r.Field("Variable", Variable);
}

}  // namespace QuorvelGameKit
