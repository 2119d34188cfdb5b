#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/reflection/Reflector.h"
#include "kit/events/CommenEvents.h"

namespace QuorvelGameKit {

class WaitTimer;

// A squash-and-stretch pulse of the local scale's x and y over `_Time` seconds: wide and flat,
// then narrow and tall, then back to the scale recorded at creation, which the pulse's end
// restores exactly. It runs at the moments the base's flags choose, and whenever
// SquashAndStretch is called; every call starts a pulse of its own, and overlapping pulses all
// write the scale.
class LocalScaleSquashAndStretchAnimation : public CommenEvents {
public:
    float _Time = 0.3f;   // seconds
    float _Value = 0.1f;  // the relative amount of squash and stretch
    engine::Vector3 _originalScale;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void AfterAwake() override;

    void SquashAndStretch();

    // The scale's x and y at a pulse's progress `T` in [0, 1], from the recorded scale `o`, the
    // current scale `c` and the amount `v`; z is kept.
    static engine::Vector3 PulseScale(float T, const engine::Vector3& o, const engine::Vector3& c, float v);

private:
    void PulseStep(const WaitTimer& timer);
    void PulseEnd();
};

}  // namespace QuorvelGameKit
