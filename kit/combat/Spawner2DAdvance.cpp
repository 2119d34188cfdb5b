/*
 * Takes pooled copies of one template and puts them at the position of a second referenced object.
 * AfterAwake ties Spawn to the inherited event; each pass resolves both references afresh, so a
 * variable that changes between passes can change the template or the place.
 */
#include "kit/combat/Spawner2DAdvance.h"

#include "engine/core/Transform.h"
#include "kit/combat/PoolManager.h"
#include "kit/combat/SpawnSettings.h"

namespace QuorvelGameKit {

void Spawner2DAdvance::AfterAwake() { _OnAllAction += engine::Bind(this, &Spawner2DAdvance::Spawn); }

void Spawner2DAdvance::Spawn() {
    for (int32_t pass = 0; SpawnSettings::CountAllows(_Count.Value(), pass, *this); ++pass) {
        if (!PoolManager::_Instance) return SpawnSettings::LogNothingDone(*this, "Spawn", "no PoolManager");
        const engine::Ref<engine::GameObject> original = SpawnSettings::TemplateOf(_Object);
        if (!original) return SpawnSettings::LogNothingDone(*this, "Spawn", "no _Object");
        const engine::Ref<engine::GameObject> place = SpawnSettings::TemplateOf(_SpawnPosition);
        // Checked before the pool is asked, so a missing place takes no copy out of it.
        if (!place) return SpawnSettings::LogNothingDone(*this, "Spawn", "no _SpawnPosition");
        const engine::Ref<engine::GameObject> made = PoolManager::_Instance->NewPoolObject(original);
        // Skips this pass only; the loop goes on to the next.
        if (!made) continue;
        made->SetActive(false);
        // Tested again since making a copy can run code that destroys the place; the copy then
        // stays where it was.
        if (place) made->transform()->position(place->transform()->position());
        made->SetActive(true);
    }
}

// _SpawnPosition is left out because it only lends its position and is not copied.
void Spawner2DAdvance::CollectPoolTemplates(std::vector<engine::GameObject*>& templates) const {
    SpawnSettings::CollectTemplates(_Object, templates);
}

void Spawner2DAdvance::CollectWarnings(std::vector<std::string>& warnings) const {
    CommenEvents::CollectWarnings(warnings);
    PoolManager::WarnWhenMissing(*this, warnings);
    SpawnSettings::WarnTemplate(_Object, "_Object", warnings);
    SpawnSettings::WarnCount(_Count, "_Count", warnings);
    SpawnSettings::WarnTemplate(_SpawnPosition, "_SpawnPosition", warnings);
}

void Spawner2DAdvance::Reflect(engine::Reflector& r) {
    CommenEvents::Reflect(r);
    r.Field("_Object", _Object);
    r.Field("_Count", _Count);
    r.Field("_SpawnPosition", _SpawnPosition);
    r.Method("Spawn", &Spawner2DAdvance::Spawn);
}

}  // namespace QuorvelGameKit
