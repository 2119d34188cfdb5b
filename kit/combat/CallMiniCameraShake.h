#pragma once

#include <string>
#include <vector>

#include "engine/reflection/Reflector.h"
#include "kit/events/CommenEvents.h"

namespace QuorvelGameKit {

// Plays the camera shake's mini shake at every moment its event flags choose. Without a live
// CameraShake it does nothing (and logs that once).
class CallMiniCameraShake : public CommenEvents {
public:
    void AfterAwake() override;
    void Shake();

    void CollectWarnings(std::vector<std::string>& warnings) const override;
    void Reflect(engine::Reflector& r);

private:
    bool toldMissing_ = false;
};

}  // namespace QuorvelGameKit
