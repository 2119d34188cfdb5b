/*
 * Spawns pooled copies of _Prefab at _SpawnPoint, on a timer from Update or whenever Spawn is
 * called by name or from code. Both ways end in Spawn, which takes a copy from the shared
 * PoolManager, moves it and raises SpawnCallBackEvent. A direct call skips the Auto and visibility
 * checks and leaves the timer alone.
 */
#include "kit/combat/AutoSpawner.h"

#include "engine/core/DueFirings.h"
#include "engine/core/Time.h"
#include "kit/combat/FireRateStep.h"
#include "kit/combat/PoolManager.h"
#include "kit/combat/SpawnSettings.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

void AutoSpawner::Update() {
    // IsVisible matters only while ShootOutsideTheCamera is off. While this check fails,
    // _fireRateTang is not advanced.
    if (!Auto || !(ShootOutsideTheCamera || IsVisible)) return;
    if (FireRateStep(_fireRateTang, _SpawnRate.Value(), engine::Time::deltaTime())) Spawn();
}

void AutoSpawner::Spawn() {
    if (!PoolManager::_Instance) return SpawnSettings::LogNothingDone(*this, "Spawn", "no PoolManager");
    // Checked before the pool is asked, so no copy is handed out without a place to put it.
    if (!_SpawnPoint) return SpawnSettings::LogNothingDone(*this, "Spawn", "no _SpawnPoint");
    const engine::Ref<engine::GameObject> made =
        PoolManager::_Instance->NewPoolObject(SpawnSettings::TemplateOf(_Prefab));
    if (!made) return SpawnSettings::LogNothingDone(*this, "Spawn", "no _Prefab");
    // The copy's own code ran while it was handed out and may have destroyed the spawn point.
    if (_SpawnPoint) made->transform()->position(_SpawnPoint->position());
    // Raised after the move, so listeners find the copy in place if the spawn point still exists.
    SpawnCallBackEvent.InvokeIfSet();
}

void AutoSpawner::CollectPoolTemplates(std::vector<engine::GameObject*>& templates) const {
    SpawnSettings::CollectTemplates(_Prefab, templates);
}

void AutoSpawner::CollectWarnings(std::vector<std::string>& warnings) const {
    PoolManager::WarnWhenMissing(*this, warnings);
    SpawnSettings::WarnTemplate(_Prefab, "_Prefab", warnings);
    if (!_SpawnPoint) warnings.push_back("_SpawnPoint is not set: nothing is spawned");
    // An unset shared variable cannot be read, so the rate is checked only when CanRead allows it.
    if (ReferenceChecks::CanRead(_SpawnRate))
        engine::WarnIntervalBelowAFrame("_SpawnRate", _SpawnRate.Value(), 1, warnings);
}

void AutoSpawner::Reflect(engine::Reflector& r) {
    r.Field("ShootOutsideTheCamera", ShootOutsideTheCamera);
    r.Field("IsVisible", IsVisible);
    r.Field("Auto", Auto);
    r.Field("_Prefab", _Prefab);
    r.Field("_SpawnPoint", _SpawnPoint);
    r.Field("_fireRateTang", _fireRateTang);
    r.Field("_SpawnRate", _SpawnRate);
    r.Field("SpawnCallBackEvent", SpawnCallBackEvent);
    r.Method("Spawn", &AutoSpawner::Spawn);
}

}  // namespace QuorvelGameKit
