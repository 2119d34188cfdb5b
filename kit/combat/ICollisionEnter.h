#pragma once

namespace engine {
class GameObject;
}

namespace QuorvelGameKit {

// What a CollisionDetect tells another component on its own object when a contact that passes its
// filter begins: the touching scene object. The detector looks it up once, when it is created.
class ICollisionEnter {
public:
    virtual ~ICollisionEnter() = default;
    virtual void CollisionEnter(engine::GameObject* _gameObject) = 0;
};

}  // namespace QuorvelGameKit
