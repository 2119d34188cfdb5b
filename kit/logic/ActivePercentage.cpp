/*
 * Turns one random draw per activation into the active state of a referenced object, and leaves
 * that object as it is when either reference cannot be read.
 */
#include "kit/logic/ActivePercentage.h"

#include "engine/core/Random.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

void ActivePercentage::Reflect(engine::Reflector& r) {
    r.Field("_Object", _Object);
    r.Field("_PercentageValue", _PercentageValue);
}

void ActivePercentage::CollectWarnings(std::vector<std::string>& warnings) const {
    ReferenceChecks::Warn(_Object, "_Object", true, warnings);
    ReferenceChecks::Warn(_PercentageValue, "_PercentageValue", warnings);
}

void ActivePercentage::OnEnable() {
    if (!ReferenceChecks::CanRead(_Object) || !ReferenceChecks::CanRead(_PercentageValue)) return;
    engine::GameObject* object = _Object.Value().Get();
    if (!object) return;
    const int a = engine::Random::Range(0, 100);
    // Sets the state either way, so an unlucky draw also deactivates: with a value of 30, a draw
    // of 29 activates and a draw of 30 deactivates.
    object->SetActive(_PercentageValue.Value() > static_cast<float>(a));
}

}  // namespace QuorvelGameKit
