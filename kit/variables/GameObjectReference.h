#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"

namespace QuorvelGameKit {

class GameObjectVariable;
class GameObjectVariableLocal;

// A scene-object setting: a constant, a shared GameObjectVariable, or a GameObjectVariableLocal
// held by an object of the scene (which a data asset cannot name at design time).
struct GameObjectReference {
    // 0: Constance; 1: Variable; any other value: LocalVariable.
    int32_t Mode = 0;
    engine::Ref<engine::GameObject> Constance;
    engine::Ref<GameObjectVariable> Variable;
    engine::Ref<GameObjectVariableLocal> LocalVariable;

    engine::Ref<engine::GameObject> Value() const;
    // A shared variable is written in its stored value, whatever its Type.
    void Value(engine::Ref<engine::GameObject> value);

    void Reflect(engine::Reflector& r);
};

}  // namespace QuorvelGameKit
