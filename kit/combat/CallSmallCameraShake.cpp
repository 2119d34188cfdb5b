/*
 * Ties the small shake to the event moments of the base class: AfterAwake subscribes Shake, which
 * asks the current CameraShake to play it.
 */
#include "kit/combat/CallSmallCameraShake.h"

#include "kit/combat/CameraShake.h"
#include "kit/combat/SpawnSettings.h"

namespace QuorvelGameKit {

void CallSmallCameraShake::AfterAwake() {
    CommenEvents::AfterAwake();
    _OnAllAction += engine::Bind(this, &CallSmallCameraShake::Shake);
}

void CallSmallCameraShake::Shake() {
    if (CameraShake* shake = CameraShake::_instance.Get()) return shake->SmallShake();
    if (toldMissing_) return;
    // Set before logging and never cleared, so an event that fires often cannot flood the log.
    toldMissing_ = true;
    SpawnSettings::LogNothingDone(*this, "Shake", "no CameraShake");
}

void CallSmallCameraShake::CollectWarnings(std::vector<std::string>& warnings) const {
    CommenEvents::CollectWarnings(warnings);
    CameraShake::WarnWhenMissing(*this, warnings);
}

void CallSmallCameraShake::Reflect(engine::Reflector& r) {
    CommenEvents::Reflect(r);
    r.Method("Shake", &CallSmallCameraShake::Shake);
}

}  // namespace QuorvelGameKit
