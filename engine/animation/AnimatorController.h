#pragma once

#include <string_view>
#include <vector>

#include "engine/animation/AnimatorLayer.h"
#include "engine/animation/AnimatorParameter.h"
#include "engine/core/DataAsset.h"

namespace engine {

class Reflector;

// What an animator plays: float parameters and layers of named states. Animators share their
// controller; each keeps its own playback and parameter values.
class AnimatorController final : public DataAsset {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    // Indices, or -1 when there is no such layer, state or parameter.
    int FindState(int layer, std::string_view stateName) const;
    int FindParameter(std::string_view parameterName) const;
    const AnimatorState* StateAt(int layer, int state) const;

    void Reflect(Reflector& r);
    // Names unique where they must be, every layer's default state one of its states.
    void CheckContent(std::vector<AssetFault>& faults) const override;
};

}  // namespace engine
