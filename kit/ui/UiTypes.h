/*
 * Declares the one call that registers the UI kit's components.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace QuorvelGameKit {

void RegisterUiKitTypes(engine::TypeRegistry& registry);

}  // namespace QuorvelGameKit
