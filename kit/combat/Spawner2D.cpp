/*
 * Takes copies of one template from the shared pool and scatters them around the spawner.
 * AfterAwake ties Spawn to the inherited event, and each pass then reads the count, finds the
 * manager, resolves the template and places the copy. The remaining methods report the same
 * settings to checks, pool and reflection.
 */
#include "kit/combat/Spawner2D.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "kit/combat/PoolManager.h"
#include "kit/combat/SpawnSettings.h"

namespace QuorvelGameKit {

void Spawner2D::AfterAwake() { _OnAllAction += engine::Bind(this, &Spawner2D::Spawn); }

void Spawner2D::Spawn() {
    for (int32_t pass = 0; SpawnSettings::CountAllows(_Count.Value(), pass, *this); ++pass) {
        // Tested inside the loop, so a count of zero logs nothing even without a manager.
        if (!PoolManager::_Instance) return SpawnSettings::LogNothingDone(*this, "Spawn", "no PoolManager");
        const engine::Ref<engine::GameObject> made =
            PoolManager::_Instance->NewPoolObject(SpawnSettings::TemplateOf(_Object));
        if (!made) return SpawnSettings::LogNothingDone(*this, "Spawn", "no _Object");
        made->SetActive(false);
        // Each axis has its own draw: with the spawner at x 10 and a distance of 4, an rx of -0.5
        // gives x 8.
        const float rx = engine::Random::Range(-1.0f, 1.0f);
        const float ry = engine::Random::Range(-1.0f, 1.0f);
        const float distance = _SpawnDistance.Value();
        const engine::Vector3 at = transform()->position();
        made->transform()->position(engine::Vector3(at.x + rx * distance, at.y + ry * distance, at.z));
        made->SetActive(true);
    }
}

void Spawner2D::CollectPoolTemplates(std::vector<engine::GameObject*>& templates) const {
    SpawnSettings::CollectTemplates(_Object, templates);
}

void Spawner2D::CollectWarnings(std::vector<std::string>& warnings) const {
    CommenEvents::CollectWarnings(warnings);
    PoolManager::WarnWhenMissing(*this, warnings);
    SpawnSettings::WarnTemplate(_Object, "_Object", warnings);
    SpawnSettings::WarnCount(_Count, "_Count", warnings);
}

void Spawner2D::Reflect(engine::Reflector& r) {
    CommenEvents::Reflect(r);
    r.Field("_Object", _Object);
    r.Field("_Count", _Count);
    r.Field("_SpawnDistance", _SpawnDistance);
    r.Method("Spawn", &Spawner2D::Spawn);
}

}  // namespace QuorvelGameKit
