#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"
#include "engine/ui/Text.h"

// The top-level frame-rate counter, registered as "GlobalFPSCounter" beside the kit's
// QuorvelGameKit::FPSCounter ("FPSCounter"), with the same field and the same text: "fps " and
// the truncated frames per second of the last unscaled frame, "fps 0" for a frame time of 0.
class FPSCounter : public engine::Behaviour {
public:
    engine::Ref<engine::Text> Fps;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void Update() override;
};
