#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"
#include "engine/ui/Image.h"

namespace QuorvelGameKit {

// Fades its object's UI image from opaque black to transparent over 1 s, once per component
// life, starting before its first frame. The image stays, fully transparent, at the end.
class FadeIn : public engine::Behaviour {
public:
    static constexpr float kDuration = 1.0f;  // seconds

    // The UI image on the same object, found once before the first frame.
    engine::Ref<engine::Image> _image;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void Start() override;
};

}  // namespace QuorvelGameKit
