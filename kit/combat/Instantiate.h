#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflection/Reflector.h"
#include "kit/combat/IPoolUser.h"

namespace QuorvelGameKit {

class GameObjectListVariable;
class GameObjectVariable;

// Single operations for editor-wired events: make a copy (plain or from the pool), then place,
// turn or parent the copy made last. Without a pool manager, a template, a list to pick from or
// a copy made before, an operation does nothing and says so in one log line.
class Instantiate : public engine::Behaviour, public IPoolUser {
public:
    engine::Ref<engine::GameObject> _lastSpawnObject;

    void _InstantiateObject(engine::GameObject* _object);
    void _InstantiatePoolObject(engine::GameObject* _object);
    void _InstantiatePoolObject(GameObjectVariable* _object);
    void _InstantiateRandomObjectInList(GameObjectListVariable* _list);
    void _SetPosition(engine::Transform* _transform);
    // The offset's x and z are whole numbers from -10 to 9, x drawn first; y is kept.
    void _SetRandomXYPosition(engine::Transform* _transform);
    void _SetRotation(engine::Transform* _transform);
    void _SetParent(engine::Transform* _transform);

    // Its templates are the constant arguments of the editor-wired calls of its scene that ask it
    // for pooled copies.
    void CollectPoolTemplates(std::vector<engine::GameObject*>& templates) const override;
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void Reflect(engine::Reflector& r);

private:
    void Hold(engine::Ref<engine::GameObject> made);
    // The copy made last, or nullptr (with the log line) when there is none or no transform.
    engine::GameObject* LastFor(const char* operation, const engine::Transform* _transform) const;
};

}  // namespace QuorvelGameKit
