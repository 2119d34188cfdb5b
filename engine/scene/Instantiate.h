#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Scene;

// Copies a whole hierarchy with its components' fields. Handles that point inside the copied
// hierarchy are remapped to the copies; the root is named "<name>(Clone)". The copy wakes
// (Awake, OnEnable) before this returns when it is active.
GameObject* Instantiate(GameObject* original);
// Under `parent`: with instantiateInWorldSpace the original's world pose is kept, otherwise its
// local pose is applied under the parent.
GameObject* Instantiate(GameObject* original, Transform* parent, bool instantiateInWorldSpace = false);
GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// A copy named `name` exactly (no suffix) at the original's world pose, then put under `parent`
// keeping that pose (nullptr: left at the root of the active scene). Nothing in it wakes until
// the caller passes it to World::Resume, so the caller can file it away first and its Awake and
// OnEnable already find it in its place.
GameObject* InstantiateSuspended(GameObject* original, std::string_view name, Transform* parent);

// Copies the component's whole object and answers the copy's counterpart of the component.
template <typename T>
requires std::is_base_of_v<Component, T> T* Instantiate(T* original, Transform* parent = nullptr) {
    if (!original) return nullptr;
    GameObject* source = original->gameObject();
    std::size_t index = 0;
    while (index < source->ComponentCount() && source->ComponentAt(index) != original) ++index;
    GameObject* copy = parent ? Instantiate(source, parent) : Instantiate(source);
    return copy && index < copy->ComponentCount() ? dynamic_cast<T*>(copy->ComponentAt(index)) : nullptr;
}

namespace detail {
// The copy, suspended (nothing woken), at the root of `scene`, named `rootName`.
GameObject* CloneSuspended(GameObject& original, Scene& scene, std::string_view rootName);
}  // namespace detail

}  // namespace engine
