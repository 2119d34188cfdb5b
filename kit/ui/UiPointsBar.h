#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/FloatReference.h"
#include "kit/variables/GameObjectReference.h"

namespace QuorvelGameKit {

// A row of icons, one per point: whenever `_CurrentPoints` differs from the value the row was
// last built for, every child of this object is destroyed (at the end of the frame) and one copy
// of `_PointPrefab` is made for each whole or part point (2.5 gives three), the i-th at local
// position `_Offset` × i with unit scale.
//
// A value that is NaN or infinite counts as 0 points, and a row holds at most kMaxPoints icons:
// a count past it builds kMaxPoints, and the first time that happens the component logs one line.
class UiPointsBar : public engine::Behaviour {
public:
    static constexpr int kMaxPoints = 1000;

    GameObjectReference _PointPrefab;
    FloatReference _CurrentPoints;
    engine::Vector3 _Offset;  // local units, between neighbouring icons
    float _deltaCurrent = 0.0f;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void Update() override;

    // The number of points a value stands for: the value itself, or 0 for NaN and infinities.
    static float Counted(float value);

private:
    void Rebuild();

    bool capLogged_ = false;
};

}  // namespace QuorvelGameKit
