/*
 * Creates a timer object and then answers for it: accessors ask the live timer first, and once it
 * is gone fall back to the shared Remains record or an emptied action.
 */
#include "kit/timing/Wait.h"

#include "engine/core/PoolStlAllocator.h"
#include "engine/math/Mathf.h"

namespace QuorvelGameKit {

Wait::Wait(float time)
    : remains_(std::allocate_shared<WaitTimer::Remains>(engine::PoolStlAllocator<WaitTimer::Remains>())) {
    engine::GameObject* object = engine::GameObject::Create("WaitTimer");
    WaitTimer* timer = object->AddComponent<WaitTimer>();
    // Must be set before the timer's first Update, which would time out at once with _maxTime
    // still 0.
    timer->_maxTime = time;
    // The timer holds the record weakly; the handles' copies keep it alive.
    timer->LeaveRemainsIn(remains_);
    remains_->maxTime = time;
    _timer = timer;
    _object = object;
}

engine::Action<>& Wait::OnWaitAction() {
    if (WaitTimer* timer = _timer.Get()) return timer->OnWaitAction;
    return Detached();
}

void Wait::OnWaitAction(engine::Action<> value) {
    if (WaitTimer* timer = _timer.Get()) timer->OnWaitAction = std::move(value);
}

engine::Action<>& Wait::OnTimeOutAction() {
    if (WaitTimer* timer = _timer.Get()) return timer->OnTimeOutAction;
    return Detached();
}

void Wait::OnTimeOutAction(engine::Action<> value) {
    if (WaitTimer* timer = _timer.Get()) timer->OnTimeOutAction = std::move(value);
}

engine::Action<>& Wait::Detached() {
    // Drops whatever was added through an earlier reference.
    detached_.Clear();
    return detached_;
}

float Wait::CurrentTime() const {
    if (const WaitTimer* timer = _timer.Get()) return timer->_currentTime;
    return remains_->currentTime;
}

float Wait::MaxTime() const {
    if (const WaitTimer* timer = _timer.Get()) return timer->_maxTime;
    return remains_->maxTime;
}

float Wait::Tang() const {
    const float maxTime = MaxTime();
    // Avoids dividing by zero; otherwise 0.5 s of 2 s gives 0.25.
    if (maxTime == 0.0f) return 0.0f;
    return engine::Mathf::Clamp01(CurrentTime() / maxTime);
}

}  // namespace QuorvelGameKit
