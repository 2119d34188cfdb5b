#include "engine/reflection/Event.h"

#include "engine/reflection/TypeRegistry.h"

namespace engine {

void EventBase::InvokePersistent(const Variant* raised, const ArgumentType& declared) const {
    if (calls.empty()) return;
    // Listeners may change the list (a call that reloads the scene, say): go over a copy.
    const std::vector<PersistentCall> snapshot = calls;
    const TypeRegistry& registry = TypeRegistry::Global();
    for (const PersistentCall& call : snapshot) {
        Object* target = call.target.GetObject();
        if (!target) continue;
        const TypeInfo* type = registry.FindFor(*target);
        const bool passRaised = call.dynamic && raised;
        const Variant& argument = passRaised ? *raised : call.argument;
        const MethodInfo* method =
            type ? type->MethodFor(call.method, argument, passRaised ? &declared : nullptr) : nullptr;
        if (!method) continue;
        method->invoke(*target, argument);
    }
}

}  // namespace engine
