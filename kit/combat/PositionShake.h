#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

namespace QuorvelGameKit {

// A tweened position shake that its owner can take back. The engine drops the tweens of an
// object that is deactivated, wherever they stand, so a shake cut short that way would leave the
// object displaced; the owner calls Cancel when it is deactivated, which stops its own shake (only
// its own: a later shake by someone else that replaced it is left alone) and puts the object back
// on the world position it had before the shake began. Movement by others during the cut shake
// is lost with it.
class PositionShake {
public:
    // Shakes `object` by up to `amount` per axis, fading over `time` seconds.
    void Start(engine::GameObject& object, const engine::Vector3& amount, float time);
    void Cancel(engine::GameObject& object);

private:
    bool IsRunning(const engine::GameObject& object) const;

    uint64_t id_ = 0;
    engine::Vector3 before_;
};

}  // namespace QuorvelGameKit
