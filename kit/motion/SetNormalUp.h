#pragma once

#include <string>
#include <vector>

#include "engine/reflection/Reflector.h"
#include "kit/events/CommenEvents.h"

namespace QuorvelGameKit {

// Stands its object on the ground below (at the moments the base's flags choose, and when
// SetNormal is called): a ray from 10 units above the object straight down, 20 long, against the
// default ray-cast layers; on a hit the object's up becomes the ground's normal and its forward
// the normal crossed with its old right. With no ground in reach nothing changes.
class SetNormalUp : public CommenEvents {
public:
    static constexpr float kRayRise = 10.0f;
    static constexpr float kRayLength = 20.0f;

    void AfterAwake() override;

    void SetNormal();

    void Reflect(engine::Reflector& r);
};

}  // namespace QuorvelGameKit
