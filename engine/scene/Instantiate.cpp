/*
 * Clones a game object with its components and children. CloneTree first builds the whole
 * suspended hierarchy and records which copy belongs to which original; CloneSuspended then copies
 * the reflected fields and finally redirects handles that point inside the hierarchy. Place adds
 * scene, parent and pose and resumes the copy, while InstantiateSuspended leaves resuming to its
 * caller.
 */
#include "engine/scene/Instantiate.h"

#include <cstddef>
#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflection/TypeRegistry.h"

namespace engine {
namespace {

// Copies every field of one component onto another of the same type: a field's place in the
// destination, relative to the start of the object, is its place in the source.
class FieldCopier final : public Reflector {
public:
    // Casting to void pointer yields the start of the most derived object, even where Object is a
    // base at some offset. Both objects must have the same dynamic type, or equal offsets would
    // not mean equal fields.
    FieldCopier(const Object& source, Object& destination)
        : source_(static_cast<const std::byte*>(dynamic_cast<const void*>(&source))),
          destination_(static_cast<std::byte*>(dynamic_cast<void*>(&destination))) {}

    void Visit(std::string_view, bool& v) override { Copy(v); }
    void Visit(std::string_view, int32_t& v) override { Copy(v); }
    void Visit(std::string_view, float& v) override { Copy(v); }
    void Visit(std::string_view, std::string& v) override { Copy(v); }
    void Visit(std::string_view, Vector2& v) override { Copy(v); }
    void Visit(std::string_view, Vector3& v) override { Copy(v); }
    void Visit(std::string_view, Vector4& v) override { Copy(v); }
    void Visit(std::string_view, Quaternion& v) override { Copy(v); }
    void Visit(std::string_view, Color& v) override { Copy(v); }
    void Visit(std::string_view, LayerMask& v) override { Copy(v); }
    void Visit(std::string_view, Variant& v) override { Copy(v); }
    void VisitEnum(std::string_view, EnumAccess& access) override { access.AssignFrom(Source(access.Address())); }
    void VisitHandle(std::string_view, HandleAccess& access) override { access.AssignFrom(Source(access.Address())); }
    // The list is assigned as a whole: its elements may be stored outside the component, where the
    // offset from the object's start means nothing.
    void VisitList(std::string_view, ListAccess& access) override { access.AssignFrom(Source(access.Address())); }
    // A record's fields go through this same copier, so each must lie inside the destination
    // object for its offset to hold.
    void VisitRecord(std::string_view, RecordAccess& access) override { access.VisitFields(*this); }

private:
    const void* Source(const void* field) const {
        // A field 24 bytes into the destination is read from 24 bytes into the source.
        return source_ + (static_cast<const std::byte*>(field) - destination_);
    }
    template <typename T>
    void Copy(T& field) {
        field = *static_cast<const T*>(Source(&field));
    }

    const std::byte* source_;
    std::byte* destination_;
};

// Points handles at the copies of the objects they named inside the original hierarchy.
class HandleRemapper final : public PassingReflector {
public:
    // Keeps only a reference, so the map must outlive the remapper.
    explicit HandleRemapper(const std::unordered_map<const Object*, Object*>& copies) : copies_(copies) {}

    void Visit(std::string_view, Variant& v) override {
        if (auto it = copies_.find(v.AsObject()); v.AsObject() && it != copies_.end()) v = Variant(it->second);
    }
    void VisitHandle(std::string_view, HandleAccess& access) override {
        // A handle to something outside the cloned hierarchy is not in the map and stays as
        // copied, so original and copy share that object.
        if (auto it = copies_.find(access.Get()); access.Get() && it != copies_.end()) access.Set(it->second);
    }
    void VisitList(std::string_view name, ListAccess& access) override {
        // Unlike the copier, this goes element by element, since each one may hold a handle of its
        // own.
        for (std::size_t i = 0; i < access.Size(); ++i) access.VisitElement(i, name, *this);
    }
    void VisitRecord(std::string_view, RecordAccess& access) override { access.VisitFields(*this); }

private:
    const std::unordered_map<const Object*, Object*>& copies_;
};

// One cloned component, noted so that the field passes can run after the whole tree exists,
// without looking its type up again.
struct Copy {
    const Component* source;
    Component* copy;
    const TypeInfo* type;
};

GameObject* CloneTree(GameObject& original, Scene& scene, Transform* parent, std::string_view name,
                      std::unordered_map<const Object*, Object*>& copies, std::vector<Copy>& components) {
    World& world = World::Current();
    GameObject* clone = world.CreateSuspendedGameObject(name, &scene);
    clone->tag(original.tag());
    clone->layer(original.layer());
    clone->SetActive(original.activeSelf());
    Transform* from = original.transform();
    Transform* to = clone->transform();
    // Parenting comes before the local values are set, so the original's local pose and scale are
    // what remains.
    if (parent) to->SetParent(parent, false);
    to->localPosition(from->localPosition());
    to->localRotation(from->localRotation());
    to->localScale(from->localScale());
    // The game object and its transform are both recorded, so handles to either one can be
    // redirected.
    copies[&original] = clone;
    copies[from] = to;

    const TypeRegistry& registry = TypeRegistry::Global();
    for (std::size_t i = 0; i < original.ComponentCount(); ++i) {
        Component* source = original.ComponentAt(i);
        // The clone already has its own transform, filled in above, so adding another must be
        // avoided.
        if (source == from || !source->IsAlive()) continue;
        const TypeInfo* type = registry.FindFor(*source);
        if (!type) {
            Log::Error("Instantiate: '{}' has a component of an unregistered type ({}), which is not copied",
                       original.name(), DemangledName(typeid(*source)));
            continue;
        }
        Component* copy = registry.AddComponent(*clone, *type);
        if (auto* behaviour = dynamic_cast<Behaviour*>(copy))
            behaviour->enabled(static_cast<const Behaviour*>(static_cast<const Component*>(source))->enabled());
        copies[source] = copy;
        components.push_back({source, copy, type});
    }
    for (std::size_t i = 0; i < from->childCount(); ++i) {
        GameObject* child = from->GetChild(i)->gameObject();
        CloneTree(*child, scene, to, child->name(), copies, components);
    }
    return clone;
}

}  // namespace

namespace detail {

// The copy is returned suspended, with its fields filled and the root at the original's local
// pose.
GameObject* CloneSuspended(GameObject& original, Scene& scene, std::string_view rootName) {
    std::unordered_map<const Object*, Object*> copies;
    std::vector<Copy> components;
    GameObject* root = CloneTree(original, scene, nullptr, rootName, copies, components);
    for (const Copy& c : components) {
        FieldCopier copier(*c.source, *c.copy);
        // Reflection walks the copy, because the copier writes to the fields it is given and finds
        // the source by offset.
        c.type->reflect(*c.copy, copier);
    }
    HandleRemapper remapper(copies);
    // Remapping needs a complete map and has to follow the copying, which would overwrite
    // redirected handles with the originals. If a root component points at a child, the first pass
    // leaves the original child there and this one puts in the child's copy.
    for (const Copy& c : components) c.type->reflect(*c.copy, remapper);
    return root;
}

}  // namespace detail

namespace {

// Position and rotation are given together or both null. A given pose wins; otherwise the
// original's world pose is used if keepWorld is set or there is no parent. With a parent and no
// keepWorld, the local values from CloneTree stay, so a local position of (1, 0, 0) is now
// measured from the new parent.
GameObject* Place(GameObject* original, Transform* parent, const Vector3* position, const Quaternion* rotation,
                  bool keepWorld) {
    if (!original || !original->IsAlive()) return nullptr;
    World& world = World::Current();
    Scene* scene = parent ? parent->gameObject()->scene() : world.activeScene();
    if (!scene) scene = world.CreateScene("Untitled");
    GameObject* copy = detail::CloneSuspended(*original, *scene, original->name() + "(Clone)");
    Transform* t = copy->transform();
    if (parent) t->SetParent(parent, false);
    if (position) {
        t->position(*position);
        t->rotation(*rotation);
    } else if (keepWorld || !parent) {
        // The world pose is set after parenting so that it holds under the new parent: an original
        // at (5, 0, 0) below an unrotated, unscaled parent at (2, 0, 0) gets local position (3, 0,
        // 0).
        t->position(original->transform()->position());
        t->rotation(original->transform()->rotation());
    }
    // Resuming comes last, when fields, handles, parent and pose are all in place.
    world.Resume(copy);
    return copy;
}

}  // namespace

// Gives the copy the name as passed, without the "(Clone)" suffix, and returns it still suspended,
// so the caller can change it before calling Resume on the world. Returns nullptr for a null or
// dead original.
GameObject* InstantiateSuspended(GameObject* original, std::string_view name, Transform* parent) {
    if (!original || !original->IsAlive()) return nullptr;
    World& world = World::Current();
    Scene* scene = world.activeScene();
    if (!scene) scene = world.CreateScene("Untitled");
    GameObject* copy = detail::CloneSuspended(*original, *scene, name);
    Transform* t = copy->transform();
    t->position(original->transform()->position());
    t->rotation(original->transform()->rotation());
    // Here the world pose is set first, and true asks SetParent to keep it; Place passes false and
    // sets the pose afterwards.
    if (parent) t->SetParent(parent, true);
    return copy;
}

GameObject* Instantiate(GameObject* original) { return Place(original, nullptr, nullptr, nullptr, true); }

GameObject* Instantiate(GameObject* original, Transform* parent, bool instantiateInWorldSpace) {
    return Place(original, parent, nullptr, nullptr, instantiateInWorldSpace);
}

GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    return Place(original, parent, &position, &rotation, true);
}

}  // namespace engine
