#include "game/SetResolution.h"

#include "engine/core/Application.h"
#include "engine/rendering/Screen.h"

namespace QuorvelGameKit {

namespace {

int32_t TargetWidth(SetResolution::ScreenResolutionEnum resolution) {
    using ScreenResolutionEnum = SetResolution::ScreenResolutionEnum;
    switch (resolution) {
        case ScreenResolutionEnum::_1280:
            return 1280;
        case ScreenResolutionEnum::_960:
            return 960;
        case ScreenResolutionEnum::_640:
            return 640;
    }
    return 1280;
}

}  // namespace

// A screen less than twice the target keeps its size (factor 1), but the resolution call is
// still made, and switches to full screen.
void SetResolution::Start() {
    _w.Value(engine::Screen::width());
    _h.Value(engine::Screen::height());
    engine::Application::targetFrameRate(kTargetFrameRate);
    const int32_t target = TargetWidth(TargetResolution);
    if (_w.Value() <= target) return;
    const int32_t factor = _w.Value() / target;
    const auto width = static_cast<int32_t>(static_cast<float>(_w.Value()) / static_cast<float>(factor));
    const auto height = static_cast<int32_t>(static_cast<float>(_h.Value()) / static_cast<float>(factor));
    engine::Screen::SetResolution(width, height, true);
}

void SetResolution::Reflect(engine::Reflector& r) {
    r.Field("TargetResolution", TargetResolution);
    r.Field("_w", _w);
    r.Field("_h", _h);
}

}  // namespace QuorvelGameKit
