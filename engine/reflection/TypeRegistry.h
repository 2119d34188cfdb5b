#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeName.h"
#include "engine/reflection/ArgumentType.h"
#include "engine/reflection/MethodInfo.h"
#include "engine/reflection/Reflector.h"

namespace engine {

// Built-in types (scene objects) are not made from files but offer methods to editor-wired calls.
enum class TypeKind { Component, Asset, BuiltIn };

// A named, reflected type that scene and asset files can create.
struct TypeInfo {
    std::string name;
    TypeKind kind = TypeKind::Component;
    std::type_index type = typeid(void);
    // Components only: the moments the class overrides and how the world calls them.
    uint16_t momentTable = 0;
    std::function<Object*()> create;
    std::function<void(Object&, Reflector&)> reflect;
    // In registration order, the overloads of one name side by side. A name registered again
    // with the same parameter replaces the earlier method (a derived class's Reflect overrides
    // its base's); with another parameter it adds an overload.
    std::vector<MethodInfo> methods;

    // Every overload of a name (empty when the type has none).
    std::span<const MethodInfo> Overloads(std::string_view methodName) const;
    // The first overload of a name, or nullptr.
    const MethodInfo* FindMethod(std::string_view methodName) const;
    // The overload a call by name with `argument` reaches (ResolveOverload), or nullptr when the
    // type has no method of that name. `declared` is the type the caller passes values of, if
    // it has one (an event's argument type).
    const MethodInfo* MethodFor(std::string_view methodName, const Variant& argument,
                                const ArgumentType* declared = nullptr) const;
    bool IsInstance(const Object& object) const;
};

// Type names to factories. Each module fills it with one explicit registration function; the
// registry is process-wide so that calls by method name can find an object's type.
class TypeRegistry {
public:
    static TypeRegistry& Global();

    // A type is registered under its class name without namespaces ("FloatVariable"); give a
    // name only where two registered classes share one.
    template <typename T>
    const TypeInfo& RegisterComponent() {
        return RegisterComponent<T>(ShortTypeName(TypeNameOf<T>()));
    }
    template <typename T>
    const TypeInfo& RegisterComponent(std::string_view name) {
        static_assert(std::is_base_of_v<Component, T>);
        TypeInfo info = Describe<T>(name, TypeKind::Component);
        info.momentTable = MomentTableIndexOf<T>();
        return Add(std::move(info));
    }
    template <typename T>
    const TypeInfo& RegisterAsset() {
        return RegisterAsset<T>(ShortTypeName(TypeNameOf<T>()));
    }
    template <typename T>
    const TypeInfo& RegisterAsset(std::string_view name) {
        static_assert(std::is_base_of_v<Object, T> && !std::is_base_of_v<Component, T>);
        return Add(Describe<T>(name, TypeKind::Asset));
    }

    template <typename T>
    const TypeInfo& RegisterBuiltIn(std::vector<MethodInfo> methods) {
        return RegisterBuiltIn<T>(ShortTypeName(TypeNameOf<T>()), std::move(methods));
    }
    template <typename T>
    const TypeInfo& RegisterBuiltIn(std::string_view name, std::vector<MethodInfo> methods) {
        TypeInfo info;
        info.name = name;
        info.kind = TypeKind::BuiltIn;
        info.type = std::type_index(typeid(T));
        info.methods = std::move(methods);
        return Add(std::move(info));
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* FindFor(const Object& object) const;
    const TypeInfo* FindType(std::type_index type) const;
    template <typename T>
    const TypeInfo* FindType() const {
        return FindType(std::type_index(typeid(T)));
    }
    // In registration order.
    const std::vector<std::unique_ptr<TypeInfo>>& All() const { return types_; }

    // Creates a component of a registered type on `object`.
    Component* AddComponent(GameObject& object, const TypeInfo& type) const;

    // Calls `method` on every component of `object` that has it (animation markers, tween
    // completion); false when none has.
    static bool SendMessage(GameObject& object, std::string_view method, const Variant& argument = {});

private:
    template <typename T>
    static TypeInfo Describe(std::string_view name, TypeKind kind) {
        TypeInfo info;
        info.name = name;
        info.kind = kind;
        info.type = std::type_index(typeid(T));
        info.create = [] { return static_cast<Object*>(new T()); };
        info.reflect = [](Object& object, Reflector& reflector) { static_cast<T&>(object).Reflect(reflector); };
        return info;
    }
    const TypeInfo& Add(TypeInfo info);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

}  // namespace engine
