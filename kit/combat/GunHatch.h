#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/FloatReference.h"

// Turns a turret part smoothly toward a facing direction. Its user calls Rotate every frame with
// the wanted direction; each call covers the fraction (frame time x `_MoveSpeed`) of the turn
// that is left, so the part approaches the direction ever more slowly.
class GunHatch : public engine::Behaviour {
public:
    QuorvelGameKit::FloatReference _MoveSpeed;  // fraction of the remaining turn per second
    engine::Ref<engine::Transform> _HatchTransform;

    // The part's world rotation moves toward the one that looks along `_dir` with world up as up,
    // by normalised component-wise interpolation (not spherical), t clamped to [0, 1]. Without a
    // `_HatchTransform` nothing turns.
    void Rotate(engine::Vector3 _dir);

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;
};
