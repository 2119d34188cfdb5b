#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"

namespace QuorvelGameKit {

class StringVariable;

// A text setting: a constant or a shared StringVariable (read through its computed value).
struct StringReference {
    bool IsConstant = true;
    std::string Constance;
    engine::Ref<StringVariable> Variable;

    std::string Value() const;
    void Value(std::string value);

    void Reflect(engine::Reflector& r);
};

}  // namespace QuorvelGameKit
