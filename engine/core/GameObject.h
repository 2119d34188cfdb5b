#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InlineVector.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;
class Transform;
class World;

// A scene object: a name, a tag, a layer, an own active flag, the scene it belongs to, a
// Transform (always its first component) and an ordered list of components.
class GameObject final : public Object {
public:
    // Creates an active object at the root of the active scene of the current world.
    static GameObject* Create(std::string_view name = "GameObject");

    const std::string& name() const override { return name_; }
    void name(std::string_view value) override {
        if (name_ == value) return;
        name_ = value;
        ++renameCount_;
    }
    // How many times any scene object's name has changed, and how many times scene objects have
    // been destroyed (a whole destroyed hierarchy counts once), in this process. A cache keyed by
    // object names (the object pool's index) that remembers both counts is current while neither
    // has moved. They only grow; their values mean nothing on their own.
    static uint64_t RenameCount() { return renameCount_; }
    static uint64_t DestructionCount() { return destructionCount_; }

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    const std::string& tag() const { return tag_; }
    void tag(std::string_view value) { tag_ = value; }
    bool CompareTag(std::string_view value) const { return tag_ == value; }
    int layer() const { return layer_; }
    void layer(int value);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    // Adds a component; when the object is active it gets Awake and OnEnable before this returns.
    template <typename T>
    T* AddComponent() {
        T* component = new T();
        AttachComponent(component, MomentTableIndexOf<T>());
        return component;
    }
    // Adds a component made elsewhere (by a type registry's factory) with its class's moments.
    void AttachComponent(Component* component, uint16_t momentTable);

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    void GetComponents(std::vector<T*>& out) const;
    // Searches this object and then its descendants depth first; inactive ones only on request.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    std::size_t ComponentCount() const { return components_.size(); }
    Component* ComponentAt(std::size_t index) const { return components_[index]; }

    // The first active object with this name; "a/b" names a path from a root object.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    static constexpr std::string_view kUntagged = "Untagged";

private:
    friend class World;
    friend class Transform;

    explicit GameObject(std::string_view name);
    ~GameObject() override;

    // Hierarchy steps for the templates below, which must not need Transform's definition.
    std::size_t ChildCount() const;
    GameObject* ChildAt(std::size_t index) const;
    GameObject* ParentObject() const;

    template <typename Visitor>
    bool VisitDepthFirst(bool includeInactive, Visitor&& visit) const;

    std::string name_;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    InlineVector<Component*, 4> components_;
    std::string tag_{kUntagged};
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool suspended_ = false;  // being loaded or copied: inactive until the world resumes it

    static inline uint64_t renameCount_ = 0;
    static inline uint64_t destructionCount_ = 0;
};

template <typename T>
T* GameObject::GetComponent() const {
    for (Component* component : components_)
        if (auto* found = dynamic_cast<T*>(component); found && component->IsAlive()) return found;
    return nullptr;
}

template <typename T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (Component* component : components_)
        if (auto* found = dynamic_cast<T*>(component); found && component->IsAlive()) out.push_back(found);
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    GetComponents(out);
    return out;
}

template <typename Visitor>
bool GameObject::VisitDepthFirst(bool includeInactive, Visitor&& visit) const {
    if (!includeInactive && !activeInHierarchy_) return false;
    if (visit(*this)) return true;
    for (std::size_t i = 0; i < ChildCount(); ++i)
        if (ChildAt(i)->VisitDepthFirst(includeInactive, visit)) return true;
    return false;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitDepthFirst(includeInactive, [&](const GameObject& object) {
        found = object.GetComponent<T>();
        return found != nullptr;
    });
    return found;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    VisitDepthFirst(includeInactive, [&](const GameObject& object) {
        object.GetComponents(out);
        return false;
    });
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* at = this; at; at = at->ParentObject())
        if (T* found = at->GetComponent<T>()) return found;
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return gameObject()->GetComponent<T>();
}
template <typename T>
std::vector<T*> Component::GetComponents() const {
    return gameObject()->GetComponents<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject()->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
    return gameObject()->GetComponentInParent<T>();
}

}  // namespace engine

// Most users of scene objects want their transforms too.
#include "engine/core/Transform.h"
