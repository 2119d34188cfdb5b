#pragma once

#include <string>
#include <vector>

#include "engine/reflection/Reflector.h"
#include "kit/events/CommenEvents.h"
#include "kit/variables/GameObjectReference.h"

namespace QuorvelGameKit {

// Puts _Object where _TargetPos stands: every frame while _update is set, at the moments the base's flags choose
// (from the first frame on: the activation at scene load comes before it), and when _SetPosition
// is called. Its own per-frame step replaces the base's, so the base's _OnUpdate does nothing here.
class SetPosition : public CommenEvents {
public:
    bool _update = false;
    GameObjectReference _Object;
    GameObjectReference _TargetPos;

    void Start() override;
    void Update() override;

    void _SetPosition();

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;
};

}  // namespace QuorvelGameKit
