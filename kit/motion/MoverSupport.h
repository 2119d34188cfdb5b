#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "kit/variables/FloatReference.h"
#include "kit/variables/GameObjectReference.h"
#include "kit/variables/ReferenceChecks.h"
#include "kit/variables/Vector3Reference.h"

namespace QuorvelGameKit {

// What the movers share. The reads every mover makes each frame: a reference whose shared variable
// is not set would stop on the dead handle, so a mover asks first and skips its frame instead; the
// constant forms, which nearly every scene uses, are answered in line, since a thousand movers ask
// every frame. And the turn of the lookers.
class MoverSupport {
public:
    // The scene object named, or null when there is none (or the reference's variable is not set).
    static engine::GameObject* Object(const GameObjectReference& reference) {
        if (reference.Mode == 0) return reference.Constance.Get();
        return ReferenceChecks::CanRead(reference) ? reference.Value().Get() : nullptr;
    }
    static bool CanRead(const FloatReference& reference) {
        return (reference.Mode == 0 && !reference.Advanced) || ReferenceChecks::CanRead(reference);
    }
    static bool CanRead(const Vector3Reference& reference) {
        return reference.Type == 0 || ReferenceChecks::CanRead(reference);
    }

    // Turns `turned` towards the rotation whose forward is `direction` and whose up is as close to
    // `up` as it can be, by at most `maxDegrees` along the shortest arc (taking it exactly once
    // the rest is smaller). A direction without length gives no rotation to face: nothing turns.
    static void TurnTowards(engine::Transform& turned, const engine::Vector3& direction, const engine::Vector3& up,
                            float maxDegrees);
};

}  // namespace QuorvelGameKit
