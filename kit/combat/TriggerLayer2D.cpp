/*
 * Raises its events for 2D trigger contacts after testing the layer of the touching collider's
 * object against _Mask. Enter and exit are filtered independently, with no record of who entered.
 */
#include "kit/combat/TriggerLayer2D.h"

#include "engine/physics2d/Collider2D.h"
#include "kit/combat/TriggerChecks.h"

namespace QuorvelGameKit {

void TriggerLayer2D::OnTriggerEnter2D(engine::Collider2D* other) {
    if (_Mask.Contains(other->gameObject()->layer())) OnTrggierEnter.InvokeIfSet();
}

// The layer is read at the exit itself, so an object moved to a layer outside _Mask while inside
// raises no exit event.
void TriggerLayer2D::OnTriggerExit2D(engine::Collider2D* other) {
    if (_Mask.Contains(other->gameObject()->layer())) OnTriggerExit.InvokeIfSet();
}

void TriggerLayer2D::Reflect(engine::Reflector& r) {
    r.Field("_Mask", _Mask);
    r.Field("OnTrggierEnter", OnTrggierEnter);
    r.Field("OnTriggerExit", OnTriggerExit);
}

void TriggerLayer2D::CollectWarnings(std::vector<std::string>& warnings) const {
    TriggerChecks::WarnTriggerColliders2D(*this, warnings);
    if (_Mask.value == 0) warnings.push_back("_Mask holds no layer: no object passes");
}

}  // namespace QuorvelGameKit
