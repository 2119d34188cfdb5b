/*
 * Declares the one call that registers the motion component types.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace QuorvelGameKit {

void RegisterMotionTypes(engine::TypeRegistry& registry);

}  // namespace QuorvelGameKit
