/*
 * Turns the event moments inherited from CommenEvents into batches of pooled copies. Spawn asks
 * the PoolManager for one copy per pass, picks a random point around the spawner's current
 * position and activates the copy there. With _RaycastYPos set, GroundHeight supplies the middle
 * height in place of the spawner's own. The collected templates and warnings cover the same
 * reference, count, mask and pool that Spawn depends on.
 */
#include "kit/combat/Spawner3D.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/RaycastHit3D.h"
#include "kit/combat/PoolManager.h"
#include "kit/combat/SpawnSettings.h"

namespace QuorvelGameKit {

void Spawner3D::AfterAwake() { _OnAllAction += engine::Bind(this, &Spawner3D::Spawn); }

void Spawner3D::Spawn() {
    // The count is read again before each pass. The pool and template tests sit inside the loop,
    // so a count that allows no pass logs nothing, and a failure midway keeps the copies already
    // placed.
    for (int32_t pass = 0; SpawnSettings::CountAllows(_Count.Value(), pass, *this); ++pass) {
        if (!PoolManager::_Instance) return SpawnSettings::LogNothingDone(*this, "Spawn", "no PoolManager");
        const engine::Ref<engine::GameObject> made =
            PoolManager::_Instance->NewPoolObject(SpawnSettings::TemplateOf(_Object));
        if (!made) return SpawnSettings::LogNothingDone(*this, "Spawn", "no _Object");
        const engine::Vector3 at = transform()->position();
        const float y = _RaycastYPos ? GroundHeight(at) : at.y;
        const engine::Vector3 offset = _Offset.Value();
        // Each axis is drawn on its own: with at.x = 10 and offset.x = 2, x falls between 8 and
        // 12.
        const float x = at.x + engine::Random::Range(-offset.x, offset.x);
        // Added to the snapped height, so a nonzero offset.y scatters copies below the ground
        // point as well as above it.
        const float dy = engine::Random::Range(-offset.y, offset.y);
        const float z = at.z + engine::Random::Range(-offset.z, offset.z);
        // The position is set before SetActive, so whatever that activation starts already finds
        // the copy in its place.
        made->transform()->position(engine::Vector3(x, y + dy, z));
        made->SetActive(true);
    }
}

// With at.y = 3 the ray starts at 13 and ends at -37, so it reaches 40 units below the spawner. A
// masked surface up to 10 units above the spawner can be hit as well, and comes before the floor.
// Without a hit the spawner's own height is returned.
float Spawner3D::GroundHeight(const engine::Vector3& at) const {
    engine::RaycastHit3D hit;
    const engine::Vector3 start(at.x, at.y + kRayRise, at.z);
    return engine::Physics3D::Raycast(start, engine::Vector3::down(), kRayLength, _Mask.value, hit) ? hit.point.y
                                                                                                    : at.y;
}

void Spawner3D::CollectPoolTemplates(std::vector<engine::GameObject*>& templates) const {
    SpawnSettings::CollectTemplates(_Object, templates);
}

void Spawner3D::CollectWarnings(std::vector<std::string>& warnings) const {
    CommenEvents::CollectWarnings(warnings);
    PoolManager::WarnWhenMissing(*this, warnings);
    SpawnSettings::WarnTemplate(_Object, "_Object", warnings);
    SpawnSettings::WarnCount(_Count, "_Count", warnings);
    if (_RaycastYPos && _Mask.value == 0)
        warnings.push_back("_Mask holds no layer: the ground ray never hits, so copies keep the spawner's height");
}

void Spawner3D::Reflect(engine::Reflector& r) {
    CommenEvents::Reflect(r);
    r.Field("_Object", _Object);
    r.Field("_Count", _Count);
    r.Field("_Offset", _Offset);
    r.Field("_RaycastYPos", _RaycastYPos);
    r.Field("_Mask", _Mask);
    r.Method("Spawn", &Spawner3D::Spawn);
}

}  // namespace QuorvelGameKit
