#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"
#include "engine/ui/Text.h"

namespace QuorvelGameKit {

// Shows the frame rate: every frame the text of Fps becomes "fps " and the whole number of
// frames per second of the last frame (1 / its unscaled time, truncated: "fps 60" at 1/60 s).
// A frame time of 0 (or one that is not a positive number) shows "fps 0", and a rate beyond the
// largest int32_t shows that largest value. A top-level ::FPSCounter does the same.
class FPSCounter : public engine::Behaviour {
public:
    engine::Ref<engine::Text> Fps;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void Update() override;

    // The truncated rate of a frame of `frameTime` seconds, defined for every float.
    static int32_t FramesPerSecond(float frameTime);
    // What both counters write into their text.
    static void Show(engine::Text* text, float frameTime);
};

}  // namespace QuorvelGameKit
