/*
 * Maps each parameter kind to a fixed display word, returned as a string literal that callers must
 * not free.
 */
#include "engine/reflection/MethodInfo.h"

namespace engine {

const char* ParameterKindName(ParameterKind kind) {
    switch (kind) {
        case ParameterKind::None:
            return "none";
        case ParameterKind::Int:
            return "int";
        case ParameterKind::Float:
            return "float";
        case ParameterKind::String:
            return "string";
        case ParameterKind::Bool:
            return "bool";
        case ParameterKind::GameObject:
            return "GameObject";
        case ParameterKind::Transform:
            return "Transform";
        case ParameterKind::Component:
            return "component";
        case ParameterKind::Asset:
            return "asset";
    }
    // Reached only by a value outside the enumeration; leaving out a default lets compilers warn
    // when a new kind has no case.
    return "?";
}

}  // namespace engine
