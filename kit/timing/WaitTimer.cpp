#include "kit/timing/WaitTimer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace QuorvelGameKit {

void WaitTimer::Reflect(engine::Reflector& r) {
    r.Field("OnTimeOutEvent", OnTimeOutEvent);
    r.Field("_currentTime", _currentTime);
    r.Field("_maxTime", _maxTime);
}

// The frame in which the elapsed time reaches the duration still gets its per-frame call (at
// full progress); the time-out waits for the next frame. A duration of 0 or less therefore
// times out in the first frame without any per-frame call.
void WaitTimer::Update() {
    if (_currentTime < _maxTime) {
        _currentTime += engine::Time::deltaTime();
        OnWaitAction.Invoke();
    } else {
        TimeOut();
    }
}

void WaitTimer::TimeOut() {
    OnTimeOutAction.Invoke();
    OnTimeOutEvent.InvokeIfSet();
    // Takes effect at the end of the frame, so this timer gets no further Update.
    Destroy(gameObject());
}

void WaitTimer::OnDestroy() {
    const std::shared_ptr<Remains> remains = remains_.lock();
    if (!remains) return;
    remains->currentTime = _currentTime;
    remains->maxTime = _maxTime;
}

}  // namespace QuorvelGameKit
