/*
 * Makes GameObject's SetActive available by name through the global type registry, as a built-in
 * type.
 */
#include "engine/scene/EngineTypes.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/TypeRegistry.h"

namespace engine {

void RegisterEngineTypes() {
    TypeRegistry::Global().RegisterBuiltIn<GameObject>({MakeMethod("SetActive", &GameObject::SetActive)});
}

}  // namespace engine
