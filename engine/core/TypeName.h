#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// Readable C++ name of a type ("QuorvelGameKit::FloatVariable"), for messages only.
std::string DemangledName(const std::type_info& type);

// The name without its namespaces and enclosing classes: "FloatVariable".
std::string ShortTypeName(const std::string& qualified);

template <typename T>
const std::string& TypeNameOf() {
    static const std::string name = DemangledName(typeid(T));
    return name;
}

}  // namespace engine
