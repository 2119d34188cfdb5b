/*
 * Forwards creation, activation and component attachment to the current world, and goes through
 * the transforms for child, parent and search queries. The three searches share one depth-first
 * walk over the loaded scenes and differ in what their callback matches and when it stops. No
 * index is kept, so a search without a match walks the whole active hierarchy.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string_view name) : name_(name) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string_view name) { return World::Current().CreateGameObject(name); }

void GameObject::layer(int value) {
    if (value < 0 || value > 31) {
        Log::Error("Layer {} of '{}' is outside 0..31", value, name_);
        return;
    }
    layer_ = value;
}

std::size_t GameObject::ChildCount() const { return transform_->childCount(); }
GameObject* GameObject::ChildAt(std::size_t index) const { return transform_->GetChild(index)->gameObject(); }
GameObject* GameObject::ParentObject() const {
    Transform* parent = transform_->parent();
    return parent ? parent->gameObject() : nullptr;
}

void GameObject::SetActive(bool value) { World::Current().SetObjectActive(this, value); }

void GameObject::AttachComponent(Component* component, uint16_t momentTable) {
    World::Current().AttachComponent(this, component, momentTable);
}

namespace {

// Depth first over the active objects of every loaded scene; stops when visit returns true.
template <typename Visit>
bool ForEachActiveObject(Visit&& visit) {
    // A lambda cannot name itself, so the walk receives itself as `self` in order to recurse.
    auto walk = [&](auto& self, GameObject* object) -> bool {
        // Returning false here skips the object's whole subtree but lets the walk go on with its
        // siblings.
        if (!object->activeInHierarchy() || !object->IsAlive()) return false;
        if (visit(object)) return true;
        Transform* transform = object->transform();
        for (std::size_t i = 0; i < transform->childCount(); ++i)
            if (self(self, transform->GetChild(i)->gameObject())) return true;
        return false;
    };
    for (const auto& scene : World::Current().scenes())
        for (GameObject* root : scene->GetRootGameObjects())
            if (walk(walk, root)) return true;
    return false;
}

}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    const bool anchored = name.front() == '/';
    if (anchored) name.remove_prefix(1);
    const std::size_t slash = name.find('/');
    const std::string_view first = name.substr(0, slash);
    // For "/a/b/c", anchored is true, first is "a" and rest is "b/c"; for plain "a", rest stays
    // empty and the object itself is the answer.
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : name.substr(slash + 1);
    GameObject* found = nullptr;
    ForEachActiveObject([&](GameObject* object) {
        if (object->name() != first) return false;
        if (anchored && object->transform()->parent()) return false;
        if (rest.empty()) {
            found = object;
            return true;
        }
        Transform* child = object->transform()->Find(rest);
        // The walk has only checked the object, not the child found below it, so the child's
        // active state is tested here. On failure the walk continues, and a later object with the
        // same first name can still match.
        if (child && child->gameObject()->activeInHierarchy()) {
            found = child->gameObject();
            return true;
        }
        return false;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    ForEachActiveObject([&](GameObject* object) {
        if (!object->CompareTag(tag)) return false;
        found = object;
        return true;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    ForEachActiveObject([&](GameObject* object) {
        if (object->CompareTag(tag)) found.push_back(object);
        // Returning false even on a match keeps the walk going, so matches are collected with
        // parents before children.
        return false;
    });
    return found;
}

}  // namespace engine
