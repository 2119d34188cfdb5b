#include "kit/events/EventsTypes.h"

#include "engine/reflection/TypeRegistry.h"

namespace QuorvelGameKit {

void RegisterEventsTypes(engine::TypeRegistry& registry) { (void)registry; }

}  // namespace QuorvelGameKit
