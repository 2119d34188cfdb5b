#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/EnumInfo.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"
#include "kit/combat/ICollisionEnter.h"
#include "kit/combat/ICollisionExit.h"
#include "kit/variables/GameObjectReference.h"

namespace engine {
class Collider3D;
class Collision;
class GameObject;
}  // namespace engine

namespace QuorvelGameKit {

// The configurable 3D contact filter. `_CollisionType` chooses the contacts it listens to: those
// of its object's trigger colliders (Trigger), or the solid contacts of its object's colliders
// (Collider). A contact that begins and passes `_CollisionFilter` becomes `HitObject`, is told to
// the object's ICollisionEnter and raises `_WiredEventEnter`; one that ends passes the same
// filter, clears `HitObject` when it is the object kept there, is told to ICollisionExit and
// raises `_WiredEvenyExit`. The filter is tested on the touching collider's own object.
//
// Settings that cannot be read (a ByGameObject target or a HitObject through a shared variable
// that is not set) are no-ops at run time: such a target lets nothing pass, such a HitObject is
// neither written nor cleared.
class CollisionDetect : public engine::Behaviour {
public:
    QUORVEL_NESTED_ENUM(CollisionTypes, Trigger = 0, Collider = 1);
    QUORVEL_NESTED_ENUM(CollisionFilters, All = 0, Idamageble = 1, Ihurtable = 2, ByTag = 3, ByGameObject = 4);

    // Looked up on the object when the component is created (Awake), or none; not settings.
    engine::Ref<ICollisionEnter> collisionEnter;
    engine::Ref<ICollisionExit> collisionExit;
    CollisionTypes _CollisionType = CollisionTypes::Trigger;
    CollisionFilters _CollisionFilter = CollisionFilters::All;
    std::string _TagName;
    GameObjectReference _TargetGameObject;
    engine::Event<> _WiredEventEnter;
    engine::Event<> _WiredEvenyExit;
    GameObjectReference HitObject;

    void Awake() override;
    void OnTriggerEnter(engine::Collider3D* other) override;
    void OnTriggerExit(engine::Collider3D* other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

private:
    bool Passes(const engine::GameObject& object) const;
    void Enter(engine::GameObject& object);
    void Exit(engine::GameObject& object);
};

}  // namespace QuorvelGameKit
