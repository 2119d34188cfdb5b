#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/FloatReference.h"

namespace QuorvelGameKit {

// Deactivates its object when the character on it dies (which returns a pooled character to its
// pool): at once, within the death call, or `_Delay` seconds later. It hooks the character once,
// before its first frame, so a pooled character reused many times is hooked once.
class DisableOnDie : public engine::Behaviour {
public:
    FloatReference _Delay;  // s

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void Start() override;

private:
    void OnDie();
};

}  // namespace QuorvelGameKit
