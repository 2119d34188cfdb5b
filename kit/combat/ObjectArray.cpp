/*
 * Builds the row in one call, bound to the chosen moments in AfterAwake: copy number k is placed k
 * steps from the spawner and then parented to it.
 */
#include "kit/combat/ObjectArray.h"

#include "engine/core/Transform.h"
#include "engine/scene/Instantiate.h"
#include "kit/combat/SpawnSettings.h"

namespace QuorvelGameKit {

void ObjectArray::AfterAwake() {
    CommenEvents::AfterAwake();
    _OnAllAction += engine::Bind(this, &ObjectArray::SpawnArrayObjects);
}

void ObjectArray::SpawnArrayObjects() {
    // Count, template and step are read again for every copy. The count is asked first, so one
    // that allows no copy never reports a missing template.
    for (int32_t k = 0; SpawnSettings::CountAllows(_Count.Value(), k, *this); ++k) {
        const engine::Ref<engine::GameObject> original = SpawnSettings::TemplateOf(_Object);
        if (!original) return SpawnSettings::LogNothingDone(*this, "SpawnArrayObjects", "no _Object");
        engine::GameObject* copy = engine::Instantiate(original.Get());
        // The step is added as it stands, not turned with the spawner: from x = 5 with a step of 2
        // the copies stand at 5, 7 and 9.
        copy->transform()->position(transform()->position() + _Offset.Value() * static_cast<float>(k));
        copy->transform()->SetParent(transform(), true);
    }
}

void ObjectArray::CollectWarnings(std::vector<std::string>& warnings) const {
    CommenEvents::CollectWarnings(warnings);
    SpawnSettings::WarnTemplate(_Object, "_Object", warnings);
    SpawnSettings::WarnCount(_Count, "_Count", warnings);
}

void ObjectArray::Reflect(engine::Reflector& r) {
    CommenEvents::Reflect(r);
    r.Field("_Object", _Object);
    r.Field("_Count", _Count);
    r.Field("_Offset", _Offset);
    r.Method("SpawnArrayObjects", &ObjectArray::SpawnArrayObjects);
}

}  // namespace QuorvelGameKit
