/*
 * Stores type descriptions and answers lookups by name, by C++ type and by method name. Add builds
 * each method list, for creatable types by running reflect on a temporary instance, then indexes
 * the stored entry in two maps. SendMessage goes the other way: from a component's dynamic type to
 * its entry, then to the overload that fits the argument.
 */
#include "engine/reflection/TypeRegistry.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

// The same name and parameter again replaces (a derived class's Reflect overrides its base's); a
// new parameter joins the name's other overloads, after the last of them.
void AddMethod(std::vector<MethodInfo>& methods, const MethodInfo& method) {
    // Stays at end() until the name is met, so end() means a new name. With Go(), Stop() listed,
    // adding Go(int) leaves this at index 0 and inserts at index 1, giving Go(), Go(int), Stop().
    auto sameName = methods.end();
    for (auto it = methods.begin(); it != methods.end(); ++it) {
        if (it->SameSignature(method)) {
            *it = method;
            return;
        }
        if (it->name == method.name) sameName = it;
    }
    if (sameName == methods.end())
        methods.push_back(method);
    else
        methods.insert(sameName + 1, method);
}

// Collects the methods a type's Reflect names; fields are skipped.
class MethodCollector final : public PassingReflector {
public:
    explicit MethodCollector(std::vector<MethodInfo>& methods) : methods_(methods) {}

protected:
    // Without this override Reflector::Method would skip VisitMethod and nothing would be
    // collected.
    bool WantsMethods() const override { return true; }
    void VisitMethod(const MethodInfo& method) override { AddMethod(methods_, method); }

private:
    std::vector<MethodInfo>& methods_;
};

}  // namespace

// Relies on AddMethod keeping a name's overloads adjacent, so the first run found is the whole
// set. The span views the methods vector and is valid only while that vector is unchanged.
std::span<const MethodInfo> TypeInfo::Overloads(std::string_view methodName) const {
    for (std::size_t first = 0; first < methods.size(); ++first) {
        if (methods[first].name != methodName) continue;
        std::size_t end = first + 1;
        while (end < methods.size() && methods[end].name == methodName) ++end;
        return std::span<const MethodInfo>(methods).subspan(first, end - first);
    }
    return {};
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    const std::span<const MethodInfo> overloads = Overloads(methodName);
    return overloads.empty() ? nullptr : &overloads.front();
}

const MethodInfo* TypeInfo::MethodFor(std::string_view methodName, const Variant& argument,
                                      const ArgumentType* declared) const {
    const std::span<const MethodInfo> overloads = Overloads(methodName);
    // A lone overload is returned without looking at the argument's type; only a real choice needs
    // ResolveOverload.
    if (overloads.size() <= 1) return overloads.empty() ? nullptr : &overloads.front();
    return ResolveOverload(overloads, ArgumentType::Of(argument, declared));
}

// Compares exact dynamic types, so an object of a derived class is not an instance here.
bool TypeInfo::IsInstance(const Object& object) const { return std::type_index(typeid(object)) == type; }

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo& TypeRegistry::Add(TypeInfo info) {
    if (auto it = byName_.find(info.name); it != byName_.end()) {
        // A repeated name must mean the same C++ type; the first entry is then kept and the new
        // description dropped.
        ENGINE_ASSERT(it->second->type == info.type, "two different types registered as '" + info.name + "'");
        return *it->second;  // registration functions may run more than once
    }
    // Built-in types list their methods by hand: they join by the same rule as reflected ones.
    std::vector<MethodInfo> listed = std::move(info.methods);
    // A moved-from vector has unspecified contents, so it is emptied before the methods are added
    // again.
    info.methods.clear();
    for (const MethodInfo& method : listed) AddMethod(info.methods, method);
    // Types registered through RegisterBuiltIn have no create function and keep just their listed
    // methods.
    if (info.create) {
        // A throwaway instance tells which methods the type offers; it never joins a world.
        std::unique_ptr<Object> sample(info.create());
        MethodCollector collector(info.methods);
        info.reflect(*sample, collector);
    }

    // Entries are held by pointer, so growing the vector moves no TypeInfo and the map pointers
    // and returned references stay valid.
    types_.push_back(std::make_unique<TypeInfo>(std::move(info)));
    TypeInfo* stored = types_.back().get();
    byName_.emplace(stored->name, stored);
    // emplace keeps an existing key: a type registered under a second name is found by both names,
    // but by type it still gives the first entry.
    byType_.emplace(stored->type, stored);
    return *stored;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindType(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindFor(const Object& object) const { return FindType(std::type_index(typeid(object))); }

Component* TypeRegistry::AddComponent(GameObject& object, const TypeInfo& type) const {
    ENGINE_ASSERT(type.kind == TypeKind::Component, "'" + type.name + "' is not a component type");
    // The cast has no runtime check and depends on the kind asserted above.
    auto* component = static_cast<Component*>(type.create());
    object.AttachComponent(component, type.momentTable);
    return component;
}

bool TypeRegistry::SendMessage(GameObject& object, std::string_view method, const Variant& argument) {
    bool handled = false;
    const TypeRegistry& registry = Global();
    // The count is read again on each pass, since an invoked method may change the component list.
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* component = object.ComponentAt(i);
        const TypeInfo* type = registry.FindFor(*component);
        if (!type || !component->IsAlive()) continue;
        if (const MethodInfo* info = type->MethodFor(method, argument)) {
            info->invoke(*component, argument);
            handled = true;
        }
    }
    return handled;
}

}  // namespace engine
