/*
 * Registers GameObject as a built-in type whose one method callable through the registry is
 * SetActive.
 */
#include "engine/scene/SceneTypes.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/TypeRegistry.h"

namespace engine {

void RegisterSceneTypes(TypeRegistry& registry) {
    registry.RegisterBuiltIn<GameObject>({MakeMethod("SetActive", &GameObject::SetActive)});
}

}  // namespace engine
