/*
 * Declares the registration of the event types; a forward declaration is enough for the reference
 * parameter.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace QuorvelGameKit {

void RegisterEventsTypes(engine::TypeRegistry& registry);

}  // namespace QuorvelGameKit
