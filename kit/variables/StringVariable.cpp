/*
 * Works out the text of a shared variable, either its stored Value or an entry of LocalList.
 * Entries are references themselves, so one read can lead on into other variables.
 */
#include "kit/variables/StringVariable.h"

#include <cstddef>

#include "kit/variables/ListPick.h"

namespace QuorvelGameKit {

std::string StringVariable::GetSet() const {
    if (Type == VariableGetTypeEnum::FromValue) return Value;
    if (Type == VariableGetTypeEnum::FromLocalList) return FromLocalListValue();
    return {};
}

// Unlike the float and scene-object variables, Index is used as it is, without clamping.
std::string StringVariable::FromLocalListValue() const {
    // Tested first, so that RandomIndex is never asked to pick from zero entries.
    if (LocalList.empty()) return {};
    if (IndexType != IndexTypeEnum::Index) return LocalList[RandomIndex(LocalList.size())].Value();
    const int32_t index = ListIndex.Value();
    // The sign is tested before the cast to an unsigned type. With three entries, 0 to 2 pick one,
    // while -1 and 3 give the empty string.
    if (index < 0 || static_cast<std::size_t>(index) >= LocalList.size()) return {};
    return LocalList[static_cast<std::size_t>(index)].Value();
}

void StringVariable::Reflect(engine::Reflector& r) {
    r.Field("Description", Description);
    r.Field("Type", Type);
    r.Field("Value", Value);
    r.Field("IndexType", IndexType);
    r.Field("ListIndex", ListIndex);
    r.Field("LocalList", LocalList);
}

}  // namespace QuorvelGameKit
