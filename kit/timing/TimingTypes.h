/*
 * Declares the call that registers the timing component type.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace QuorvelGameKit {

void RegisterTimingTypes(engine::TypeRegistry& registry);

}  // namespace QuorvelGameKit
