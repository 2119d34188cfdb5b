/*
 * Hooks Shake to the base class's _OnAllAction and passes each call on to the current CameraShake.
 */
#include "kit/combat/CallMiniCameraShake.h"

#include "kit/combat/CameraShake.h"
#include "kit/combat/SpawnSettings.h"

namespace QuorvelGameKit {

void CallMiniCameraShake::AfterAwake() {
    CommenEvents::AfterAwake();
    _OnAllAction += engine::Bind(this, &CallMiniCameraShake::Shake);
}

void CallMiniCameraShake::Shake() {
    // The instance is looked up at each call, so a CameraShake that appears later is used without
    // any rewiring.
    if (CameraShake* shake = CameraShake::_instance.Get()) return shake->MiniShake();
    if (toldMissing_) return;
    // Nothing resets this flag, so each component logs at most once.
    toldMissing_ = true;
    SpawnSettings::LogNothingDone(*this, "Shake", "no CameraShake");
}

void CallMiniCameraShake::CollectWarnings(std::vector<std::string>& warnings) const {
    CommenEvents::CollectWarnings(warnings);
    CameraShake::WarnWhenMissing(*this, warnings);
}

void CallMiniCameraShake::Reflect(engine::Reflector& r) {
    CommenEvents::Reflect(r);
    r.Method("Shake", &CallMiniCameraShake::Shake);
}

}  // namespace QuorvelGameKit
