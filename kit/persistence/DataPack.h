#pragma once

#include <fmt/core.h>

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"

namespace QuorvelGameKit {

// An ordered list of text key/value pairs that independent parts of the game share in one
// file, each keeping its own JSON text under a key. Keys compare exactly (case-sensitive); if a
// list holds a key twice, the first entry wins.
class DataPack {
public:
    struct BasicVar {
        std::string Key;
        std::string Value;

        void Reflect(engine::Reflector& r);
    };

    class BasicVarList {
    public:
        std::vector<BasicVar> _list;
        // Nothing sets it; the file holds it as an empty reference.
        engine::Ref<engine::GameObject> _Self;

        // The value of the first entry with this key; nothing when there is none.
        std::optional<std::string> Get(std::string_view _name) const;
        // Replaces the value of the key's entry, or appends a new entry at the end.
        void Set(std::string_view _name, std::string_view _value);
        // The first entry with this key, or nullptr; valid until the list next grows.
        BasicVar* GetVar(std::string_view _key);
        // Set with the value's ordinary text form: strings as they are, numbers in the shortest
        // form that reads back the same, booleans as "true"/"false". Answers the entry.
        template <typename T>
        BasicVar& SetVar(std::string_view _name, const T& _value) {
            if constexpr (std::is_convertible_v<const T&, std::string_view>)
                return SetText(_name, std::string(std::string_view(_value)));
            else
                return SetText(_name, fmt::format("{}", _value));
        }

        void Reflect(engine::Reflector& r);

    private:
        BasicVar& SetText(std::string_view name, std::string value);
    };

    BasicVarList _data;

    std::optional<std::string> Get(std::string_view _name) const { return _data.Get(_name); }
    void Set(std::string_view _name, std::string_view _value) { _data.Set(_name, _value); }

    void Reflect(engine::Reflector& r);
};

}  // namespace QuorvelGameKit
