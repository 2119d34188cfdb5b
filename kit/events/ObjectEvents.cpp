/*
 * Forwards four lifecycle callbacks to one reflected event each, with no flag or state in between,
 * so what happens at a moment depends on the listeners wired to it.
 */
#include "kit/events/ObjectEvents.h"

namespace QuorvelGameKit {

void ObjectEvents::Reflect(engine::Reflector& r) {
    r.Field("AwakeCallback", AwakeCallback);
    r.Field("OnEnableCallback", OnEnableCallback);
    r.Field("OnStartCallback", OnStartCallback);
    r.Field("OnDisableCallback", OnDisableCallback);
}

void ObjectEvents::Awake() { AwakeCallback.Invoke(); }

void ObjectEvents::OnEnable() { OnEnableCallback.Invoke(); }

void ObjectEvents::Start() { OnStartCallback.Invoke(); }

void ObjectEvents::OnDisable() { OnDisableCallback.Invoke(); }

}  // namespace QuorvelGameKit
