#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"
#include "kit/combat/IPoolUser.h"
#include "kit/variables/FloatReference.h"
#include "kit/variables/GameObjectReference.h"

namespace QuorvelGameKit {

// Takes a copy of a template from the pool at a spawn point once per period (plus the frame
// that starts the next period), while timed spawning is on and, unless told to spawn unseen,
// while its object's renderer is visible to a camera.
class AutoSpawner : public engine::Behaviour, public IPoolUser {
public:
    bool ShootOutsideTheCamera = false;
    bool IsVisible = false;
    bool Auto = false;
    GameObjectReference _Prefab;
    engine::Ref<engine::Transform> _SpawnPoint;
    float _fireRateTang = 0.0f;  // seconds
    FloatReference _SpawnRate;   // seconds
    engine::Event<> SpawnCallBackEvent;

    void Update() override;
    void OnBecameVisible() override { IsVisible = true; }
    void OnBecameInvisible() override { IsVisible = false; }

    // One copy at the spawn point now (rotation untouched), then SpawnCallBackEvent if set.
    void Spawn();

    void CollectPoolTemplates(std::vector<engine::GameObject*>& templates) const override;
    void CollectWarnings(std::vector<std::string>& warnings) const override;
    void Reflect(engine::Reflector& r);
};

}  // namespace QuorvelGameKit
