#include "engine/reflection/TypeRegistry.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Collects the methods a type's Reflect names; fields are skipped.
class MethodCollector final : public PassingReflector {
public:
    explicit MethodCollector(std::vector<MethodInfo>& methods) : methods_(methods) {}

protected:
    bool WantsMethods() const override { return true; }
    void VisitMethod(const MethodInfo& method) override {
        // A derived class naming a method again replaces the base's entry.
        for (MethodInfo& existing : methods_)
            if (existing.name == method.name) {
                existing = method;
                return;
            }
        methods_.push_back(method);
    }

private:
    std::vector<MethodInfo>& methods_;
};

}  // namespace

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    for (const MethodInfo& method : methods)
        if (method.name == methodName) return &method;
    return nullptr;
}

bool TypeInfo::IsInstance(const Object& object) const { return std::type_index(typeid(object)) == type; }

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo& TypeRegistry::Add(TypeInfo info) {
    if (auto it = byName_.find(info.name); it != byName_.end()) {
        ENGINE_ASSERT(it->second->type == info.type, "two different types registered as '" + info.name + "'");
        return *it->second;  // registration functions may run more than once
    }
    if (info.create) {
        // A throwaway instance tells which methods the type offers; it never joins a world.
        std::unique_ptr<Object> sample(info.create());
        MethodCollector collector(info.methods);
        info.reflect(*sample, collector);
    }

    types_.push_back(std::make_unique<TypeInfo>(std::move(info)));
    TypeInfo* stored = types_.back().get();
    byName_.emplace(stored->name, stored);
    byType_.emplace(stored->type, stored);
    return *stored;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindFor(const Object& object) const {
    auto it = byType_.find(std::type_index(typeid(object)));
    return it == byType_.end() ? nullptr : it->second;
}

Component* TypeRegistry::AddComponent(GameObject& object, const TypeInfo& type) const {
    ENGINE_ASSERT(type.kind == TypeKind::Component, "'" + type.name + "' is not a component type");
    auto* component = static_cast<Component*>(type.create());
    object.AttachComponent(component, type.momentTable);
    return component;
}

bool TypeRegistry::SendMessage(GameObject& object, std::string_view method, const Variant& argument) {
    bool handled = false;
    const TypeRegistry& registry = Global();
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* component = object.ComponentAt(i);
        const TypeInfo* type = registry.FindFor(*component);
        if (!type || !component->IsAlive()) continue;
        if (const MethodInfo* info = type->FindMethod(method)) {
            info->invoke(*component, argument);
            handled = true;
        }
    }
    return handled;
}

}  // namespace engine
