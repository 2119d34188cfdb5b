/*
 * Reads a stored argument as the type a caller wants, converting between some kinds and otherwise
 * returning a zero, empty, false or null default instead of failing.
 */
#include "engine/reflection/Variant.h"

namespace engine {

int32_t Variant::AsInt() const {
    if (auto* v = std::get_if<int32_t>(&value)) return *v;
    // Truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (auto* v = std::get_if<float>(&value)) return static_cast<int32_t>(*v);
    if (auto* v = std::get_if<bool>(&value)) return *v ? 1 : 0;
    return 0;
}

float Variant::AsFloat() const {
    if (auto* v = std::get_if<float>(&value)) return *v;
    if (auto* v = std::get_if<int32_t>(&value)) return static_cast<float>(*v);
    return 0.0f;
}

const std::string& Variant::AsString() const {
    // Static, so the returned reference outlives the call.
    static const std::string empty;
    auto* v = std::get_if<std::string>(&value);
    return v ? *v : empty;
}

bool Variant::AsBool() const {
    if (auto* v = std::get_if<bool>(&value)) return *v;
    if (auto* v = std::get_if<int32_t>(&value)) return *v != 0;
    // Floats are not converted: 1.0f reads as false.
    return false;
}

Object* Variant::AsObject() const {
    auto* v = std::get_if<Ref<Object>>(&value);
    return v ? v->GetObject() : nullptr;
}

}  // namespace engine
