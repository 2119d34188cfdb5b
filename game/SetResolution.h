#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/reflection/EnumInfo.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/IntReference.h"

namespace QuorvelGameKit {

// Before the first frame: fixes the frame rate at 60 and, on screens wider than the target
// width, lowers the resolution by a whole factor (so pixels stay square and sharp).
class SetResolution : public engine::Behaviour {
public:
    QUORVEL_NESTED_ENUM(ScreenResolutionEnum, _1280 = 0, _960 = 1, _640 = 2);

    static constexpr int32_t kTargetFrameRate = 60;

    ScreenResolutionEnum TargetResolution = ScreenResolutionEnum::_1280;
    // Receive the screen's size (a shared variable behind them sees it) and are read back.
    IntReference _w;
    IntReference _h;

    void Start() override;

    void Reflect(engine::Reflector& r);
};

}  // namespace QuorvelGameKit
