/*
 * Routes reads and writes of a scene-object setting to the source chosen by Mode. The variable
 * behind the chosen mode must be set first, since both directions follow it unchecked.
 */
#include "kit/variables/GameObjectReference.h"

#include "kit/variables/GameObjectVariable.h"
#include "kit/variables/GameObjectVariableLocal.h"

namespace QuorvelGameKit {

engine::Ref<engine::GameObject> GameObjectReference::Value() const {
    if (Mode == 0) return Constance;
    // May pick from a list at each call, so two reads can give different objects; keep the result
    // when one object is needed throughout.
    if (Mode == 1) return Variable->GetSet();
    return LocalVariable->Value();
}

void GameObjectReference::Value(engine::Ref<engine::GameObject> value) {
    if (Mode == 0)
        Constance = value;
    else if (Mode == 1)
        Variable->Value = value;
    else
        LocalVariable->Value(value);
}

void GameObjectReference::Reflect(engine::Reflector& r) {
    r.Field("Mode", Mode);
    r.Field("Constance", Constance);
    r.Field("Variable", Variable);
    r.Field("LocalVariable", LocalVariable);
}

}  // namespace QuorvelGameKit
