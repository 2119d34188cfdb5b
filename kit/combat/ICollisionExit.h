#pragma once

namespace engine {
class GameObject;
}

namespace QuorvelGameKit {

// What a CollisionDetect tells another component on its own object when a contact that passes its
// filter ends: the leaving scene object. The detector looks it up once, when it is created.
class ICollisionExit {
public:
    virtual ~ICollisionExit() = default;
    virtual void CollisionExit(engine::GameObject* _gameObject) = 0;
};

}  // namespace QuorvelGameKit
