/*
 * Enters the event types in the type registry. GameEvent goes in as an asset because it is a
 * DataAsset shared between listeners, while the others are registered as components that sit on
 * objects.
 */
#include "kit/events/EventsTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "kit/events/AnimationEvent.h"
#include "kit/events/CommenEvents.h"
#include "kit/events/GameEvent.h"
#include "kit/events/GameEventListener.h"
#include "kit/events/ObjectEvents.h"
#include "kit/events/SimpleAnimationEvent.h"
#include "kit/events/VisibleEvents.h"

namespace QuorvelGameKit {

void RegisterEventsTypes(engine::TypeRegistry& registry) {
    registry.RegisterComponent<CommenEvents>();
    registry.RegisterComponent<ObjectEvents>();
    registry.RegisterComponent<VisibleEvents>();
    registry.RegisterAsset<GameEvent>();
    registry.RegisterComponent<GameEventListener>();
    registry.RegisterComponent<AnimationEvent>();
    registry.RegisterComponent<SimpleAnimationEvent>();
}

}  // namespace QuorvelGameKit
