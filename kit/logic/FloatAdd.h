#pragma once

#include <string>
#include <vector>

#include "engine/reflection/Reflector.h"
#include "kit/events/CommenEvents.h"
#include "kit/variables/FloatReference.h"

namespace QuorvelGameKit {

// Writes _Float1 + _Float2 into _Result at the base's ticked moments and, with _Update, every
// frame. Its own per-frame step replaces the base's, so the base flag _OnUpdate has no effect.
// A reference that cannot be read, or a _Result that cannot be written, makes _Add write nothing.
class FloatAdd : public CommenEvents {
public:
    FloatReference _Float1;
    FloatReference _Float2;
    FloatReference _Result;
    bool _Update = false;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void AfterAwake() override;
    void Update() override;
    void _Add();
};

}  // namespace QuorvelGameKit
