#pragma once

#include "engine/reflection/Reflector.h"
#include "kit/events/CommenEvents.h"

namespace QuorvelGameKit {

// Activates every child of its transform, in child order, at the base's ticked moments. The
// work joins _OnAllAction once before the first frame, not at creation: the moments before it
// (creation, the activation when the scene loads) do not run it, later ticked ones do.
class ActiveAllChilds : public CommenEvents {
public:
    void Reflect(engine::Reflector& r);

    void Start() override;
    void ActiveChilds();
};

}  // namespace QuorvelGameKit
