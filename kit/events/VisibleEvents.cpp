/*
 * Passes the engine's visibility callbacks straight on to two reflected events and keeps no record
 * of the current visibility.
 */
#include "kit/events/VisibleEvents.h"

namespace QuorvelGameKit {

void VisibleEvents::Reflect(engine::Reflector& r) {
    r.Field("VisibleCallback", VisibleCallback);
    r.Field("InvisibleCallback", InvisibleCallback);
}

void VisibleEvents::OnBecameVisible() { VisibleCallback.Invoke(); }

void VisibleEvents::OnBecameInvisible() { InvisibleCallback.Invoke(); }

}  // namespace QuorvelGameKit
