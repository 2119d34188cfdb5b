#include "engine/reflection/Event.h"

#include "engine/reflection/TypeRegistry.h"

namespace engine {

void EventBase::InvokePersistent(const Variant* raised) const {
    if (calls.empty()) return;
    // Listeners may change the list (a call that reloads the scene, say): go over a copy.
    const std::vector<PersistentCall> snapshot = calls;
    const TypeRegistry& registry = TypeRegistry::Global();
    for (const PersistentCall& call : snapshot) {
        Object* target = call.target.GetObject();
        if (!target) continue;
        const TypeInfo* type = registry.FindFor(*target);
        const MethodInfo* method = type ? type->FindMethod(call.method) : nullptr;
        if (!method) continue;
        method->invoke(*target, call.dynamic && raised ? *raised : call.argument);
    }
}

}  // namespace engine
