#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/GameObjectReference.h"

namespace QuorvelGameKit {

// A scene-object variable that lives on a scene object, so that references inside one scene
// can share an object of that scene. Its value may itself lead to another local variable.
class GameObjectVariableLocal : public engine::Behaviour {
public:
    std::string _Name;
    GameObjectReference _Object;

    engine::Ref<engine::GameObject> Value() const { return _Object.Value(); }
    void Value(engine::Ref<engine::GameObject> value) { _Object.Value(value); }

    void Reflect(engine::Reflector& r);
};

}  // namespace QuorvelGameKit
