/*
 * Finds text values by scanning the list from the front, so a lookup takes longer as the list
 * grows, and entries stay in the order they were added.
 */
#include "kit/persistence/DataPack.h"

#include <utility>

namespace QuorvelGameKit {

void DataPack::BasicVar::Reflect(engine::Reflector& r) {
    r.Field("Key", Key);
    r.Field("Value", Value);
}

std::optional<std::string> DataPack::BasicVarList::Get(std::string_view _name) const {
    // The value is returned as a copy; an entry with an empty value still gives a string, unlike a
    // missing key.
    for (const BasicVar& entry : _list)
        if (entry.Key == _name) return entry.Value;
    return std::nullopt;
}

void DataPack::BasicVarList::Set(std::string_view _name, std::string_view _value) {
    SetText(_name, std::string(_value));
}

DataPack::BasicVar* DataPack::BasicVarList::GetVar(std::string_view _key) {
    for (BasicVar& entry : _list)
        if (entry.Key == _key) return &entry;
    return nullptr;
}

DataPack::BasicVar& DataPack::BasicVarList::SetText(std::string_view name, std::string value) {
    // Only the first match changes: with a=1, a=2, setting a to 3 gives a=3, a=2.
    if (BasicVar* entry = GetVar(name)) {
        entry->Value = std::move(value);
        return *entry;
    }
    return _list.emplace_back(BasicVar{std::string(name), std::move(value)});
}

void DataPack::BasicVarList::Reflect(engine::Reflector& r) {
    r.Field("_list", _list);
    r.Field("_Self", _Self);
}

void DataPack::Reflect(engine::Reflector& r) { r.Field("_data", _data); }

}  // namespace QuorvelGameKit
