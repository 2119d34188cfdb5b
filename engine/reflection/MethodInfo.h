#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"
#include "engine/reflection/Variant.h"

namespace engine {

// What a method that editor-wired events may call takes: nothing, or one value.
enum class ParameterKind { None, Int, Float, String, Bool, GameObject, Transform, Component, Asset };

const char* ParameterKindName(ParameterKind kind);

// A method callable by name (editor-wired events, animation markers, tween completion). Several
// may share a name when their parameters differ: overloads, resolved by the argument
// (ArgumentType.h).
struct MethodInfo {
    std::string name;
    ParameterKind parameter = ParameterKind::None;
    std::string parameterType;  // the component or asset class, for those kinds
    // Object kinds: the parameter's class; whether an object is of it; whether an object gives
    // the method something (itself, or the scene object, transform or component it stands for).
    std::type_index parameterClass = typeid(void);
    bool (*isParameterClass)(Object& object) = nullptr;
    bool (*takesObject)(Object& object) = nullptr;
    std::function<void(Object& self, const Variant& argument)> invoke;

    // Same name and same parameter: the one method, registered again.
    bool SameSignature(const MethodInfo& other) const {
        return name == other.name && parameter == other.parameter && parameterClass == other.parameterClass;
    }
};

namespace detail {

template <typename A>
constexpr ParameterKind ParameterKindOf() {
    using T = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<T, int32_t>)
        return ParameterKind::Int;
    else if constexpr (std::is_same_v<T, float>)
        return ParameterKind::Float;
    else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>)
        return ParameterKind::String;
    else if constexpr (std::is_same_v<T, bool>)
        return ParameterKind::Bool;
    else if constexpr (std::is_pointer_v<T>) {
        using P = std::remove_cv_t<std::remove_pointer_t<T>>;
        if constexpr (std::is_same_v<P, GameObject>)
            return ParameterKind::GameObject;
        else if constexpr (std::is_same_v<P, Transform>)
            return ParameterKind::Transform;
        else if constexpr (std::is_base_of_v<Component, P>)
            return ParameterKind::Component;
        else {
            static_assert(std::is_base_of_v<Object, P>, "a method's object parameter must be an engine object");
            return ParameterKind::Asset;
        }
    } else {
        static_assert(sizeof(T) == 0, "unsupported parameter type for a callable method");
        return ParameterKind::None;
    }
}

// An object argument may name a scene object where the method wants its transform or one of its
// components, or a component where it wants the scene object.
template <typename P>
P* ObjectArgumentAs(Object* object) {
    if (auto* exact = dynamic_cast<P*>(object)) return exact;
    if constexpr (std::is_same_v<P, GameObject>) {
        if (auto* component = dynamic_cast<Component*>(object)) return component->gameObject();
    } else if constexpr (std::is_base_of_v<Component, P>) {
        GameObject* owner = dynamic_cast<GameObject*>(object);
        if (!owner)
            if (auto* component = dynamic_cast<Component*>(object)) owner = component->gameObject();
        if (owner) return owner->GetComponent<P>();
    }
    return nullptr;
}

template <typename A>
decltype(auto) ArgumentAs(const Variant& argument) {
    using T = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<T, int32_t>)
        return argument.AsInt();
    else if constexpr (std::is_same_v<T, float>)
        return argument.AsFloat();
    else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>)
        return T(argument.AsString());
    else if constexpr (std::is_same_v<T, bool>)
        return argument.AsBool();
    else
        return ObjectArgumentAs<std::remove_cv_t<std::remove_pointer_t<T>>>(argument.AsObject());
}

}  // namespace detail

template <typename C>
MethodInfo MakeMethod(std::string_view name, void (C::*method)()) {
    MethodInfo info;
    info.name = name;
    info.invoke = [method](Object& self, const Variant&) {
        if (auto* target = dynamic_cast<C*>(&self)) (target->*method)();
    };
    return info;
}

template <typename A, typename C>
MethodInfo MakeMethod(std::string_view name, void (C::*method)(A)) {
    MethodInfo info;
    info.name = name;
    info.parameter = detail::ParameterKindOf<A>();
    if constexpr (std::is_pointer_v<std::remove_cvref_t<A>>) {
        using P = std::remove_cv_t<std::remove_pointer_t<std::remove_cvref_t<A>>>;
        info.parameterType = ShortTypeName(TypeNameOf<P>());
        info.parameterClass = std::type_index(typeid(P));
        info.isParameterClass = [](Object& object) { return dynamic_cast<P*>(&object) != nullptr; };
        info.takesObject = [](Object& object) { return detail::ObjectArgumentAs<P>(&object) != nullptr; };
    }
    info.invoke = [method](Object& self, const Variant& argument) {
        if (auto* target = dynamic_cast<C*>(&self)) (target->*method)(detail::ArgumentAs<A>(argument));
    };
    return info;
}

}  // namespace engine
