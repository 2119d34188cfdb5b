/*
 * Turns each chosen moment into a timed slide: the handler hooked up in AfterAwake starts a timer
 * whose ticks move the object and whose time-out raises the finish event.
 */
#include "kit/combat/KnockBack.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "kit/timing/Wait.h"

namespace QuorvelGameKit {

namespace {
constexpr float kKnockBackTime = 0.5f;    // s
constexpr float kKnockBackSpeed = 50.0f;  // units/s, backwards along the object's own z axis
}  // namespace

void KnockBack::AfterAwake() {
    CommenEvents::AfterAwake();
    _OnAllAction += engine::Bind(this, &KnockBack::_KnockBack);
}

void KnockBack::_KnockBack() {
    Wait wait(kKnockBackTime);
    // The step holds a handle to the transform, not the component. Every call has a timer of its
    // own, so overlapping pushes add up; one alone covers about 25 units (50 units/s for 0.5 s).
    wait.OnWaitAction() += [body = engine::Ref<engine::Transform>(transform())] {
        if (engine::Transform* at = body.Get())
            at->Translate(0.0f, 0.0f, -kKnockBackSpeed * engine::Time::deltaTime(), engine::Space::Self);
    };
    wait.OnTimeOutAction() += engine::Bind(this, &KnockBack::Finish);
}

void KnockBack::Finish() { _OnKnockBackFinish.InvokeIfSet(); }

void KnockBack::Reflect(engine::Reflector& r) {
    CommenEvents::Reflect(r);
    r.Field("_OnKnockBackFinish", _OnKnockBackFinish);
    r.Method("_KnockBack", &KnockBack::_KnockBack);
}

}  // namespace QuorvelGameKit
