#pragma once

// Transforms and their cache of world values.
//
// What it keeps. A transform's parent and its local position, rotation and scale are the truth.
// Beside them (engine/core/TransformStorage.h) each transform caches what they give up the chain
// of parents: its world position, rotation and lossy scale, and whether its world mapping is
// plain, that is exactly translate(position) * rotate(rotation) * scale(lossyScale) with no
// scale component zero. It also keeps a stale bit and a count of the times it went stale.
//
// When the cache is invalidated. A write of a transform's local values (every setter, Translate,
// Rotate, LookAt, a re-parent) marks the transform stale and, with it, each descendant. Stale is
// inherited: no current transform is ever below a stale one, so the walk down stops at a
// transform that is stale already, and marking a stale transform again costs one test. An
// object moved every frame and never read pays nothing more for the cache.
//
// How reads work. Reading a world value of a stale transform first brings its parent up to date,
// then recomputes the transform's own values from the parent's cached ones: a few products per
// level that changed. A plain parent turns world points and directions into its children's local
// ones by its cached values alone, which is what writes of world values and Translate need. Below
// a parent that is not plain (some transform above is rotated under an uneven scale, or a scale
// component is zero) mappings compose level by level up to the nearest plain transform, each
// level as it always has, so even these hierarchies keep their exact results.
//
// Why. Objects filed under groups (pooled copies, level pieces) are read and moved every frame
// while their ancestors rest; without the cache every access walked the whole chain.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/SiblingList.h"
#include "engine/core/TransformStorage.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Scene;

enum class Space { World, Self };

// Position, rotation and scale of a scene object, relative to its parent. World values are
// cached, as the block above explains.
class Transform final : public Component {
public:
    Vector3 position() const {
        const TransformPosition& at = positionData();
        return at.parent ? CurrentWorld().position : at.localPosition;
    }
    // By value, in registers: a loop that moves objects at the root then stores the position only
    // into the transform.
    void position(Vector3 value) {
        TransformPosition& at = positionData();
        if (at.parent) return PositionBelowParent(value);
        // Field by field: float stores, which the compiler knows touch no pointer, so a loop that
        // moves many objects keeps what it has loaded in registers.
        at.localPosition.x = value.x;
        at.localPosition.y = value.y;
        at.localPosition.z = value.z;
        MarkWorldStale(at);
    }
    Vector3 localPosition() const { return positionData().localPosition; }
    void localPosition(const Vector3& value) {
        TransformPosition& at = positionData();
        at.localPosition = value;
        MarkWorldStale(at);
    }

    Quaternion rotation() const {
        return positionData().parent ? CurrentWorld().rotation : rotationScaleData().localRotation;
    }
    void rotation(const Quaternion& value) {
        const Transform* above = positionData().parent;
        localRotation(above ? Quaternion::Inverse(above->rotation()) * value : value);
    }
    Quaternion localRotation() const { return rotationScaleData().localRotation; }
    void localRotation(const Quaternion& value) {
        rotationScaleData().localRotation = value;
        MarkWorldStale(positionData());
    }

    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void eulerAngles(const Vector3& value) { rotation(Quaternion::Euler(value)); }
    Vector3 localEulerAngles() const { return rotationScaleData().localRotation.eulerAngles(); }
    void localEulerAngles(const Vector3& value) { localRotation(Quaternion::Euler(value)); }

    Vector3 localScale() const { return rotationScaleData().localScale; }
    void localScale(const Vector3& value) {
        rotationScaleData().localScale = value;
        MarkWorldStale(positionData());
    }
    // The world scale as a vector; exact while no parent is both rotated and scaled unevenly.
    Vector3 lossyScale() const {
        return positionData().parent ? CurrentWorld().lossyScale : rotationScaleData().localScale;
    }

    // A count that moves on whenever this transform's world position, rotation or scale may have
    // changed: two readings differ if the world values changed in between, so a system that redoes
    // work only for objects that moved keeps the count it saw. It counts modulo 2^31. Reading it
    // brings the cached world values up to date, so that the next change counts again.
    uint32_t changeCount() const {
        CurrentWorld();
        return positionData().worldChanges;
    }

    Vector3 right() const { return rotation() * Vector3::right(); }
    void right(const Vector3& value) { rotation(Quaternion::FromToRotation(Vector3::right(), value)); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void up(const Vector3& value) { rotation(Quaternion::FromToRotation(Vector3::up(), value)); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    void forward(const Vector3& value) { rotation(Quaternion::LookRotation(value)); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    Transform* parent() const { return positionData().parent; }
    void parent(Transform* value) { SetParent(value, true); }
    // Re-parents (nullptr: to the scene root). With worldPositionStays the world pose is kept,
    // otherwise the local values are. A parent inside the own subtree is refused.
    bool SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;

    std::size_t childCount() const { return children_.size(); }
    Transform* GetChild(std::size_t index) const { return children_.At(index); }
    // A direct child by name; "a/b" walks a path of children.
    Transform* Find(std::string_view path) const;
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    void Translate(const Vector3& translation, Space relativeTo = Space::Self) {
        TransformPosition& at = positionData();
        // The step in the parent's space; a plain parent's rotation and scale are undone directly.
        Vector3 step = relativeTo == Space::Self ? rotationScaleData().localRotation * translation : translation;
        if (at.parent) {
            const TransformWorld& above = at.parent->CurrentWorld();
            if (!above.plain) return TranslateThroughParents(translation, relativeTo);
            if (relativeTo == Space::World) step = Quaternion::Inverse(above.rotation) * step;
            if (!above.unitScale)
                step = Vector3(step.x / above.lossyScale.x, step.y / above.lossyScale.y, step.z / above.lossyScale.z);
        }
        at.localPosition.x += step.x;
        at.localPosition.y += step.y;
        at.localPosition.z += step.z;
        MarkWorldStale(at);
    }
    void Translate(float x, float y, float z, Space relativeTo = Space::Self) {
        Translate(Vector3(x, y, z), relativeTo);
    }
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(float x, float y, float z, Space relativeTo = Space::Self) { Rotate(Vector3(x, y, z), relativeTo); }
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up());

    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

private:
    friend class World;
    friend class GameObject;
    friend class Component;
    friend class SiblingList;
    // Tests break the hierarchy through it on purpose, to show that World::Validate catches it.
    friend struct WorldTestAccess;
    Transform() = default;
    static void* operator new(std::size_t size) { return TransformStorage::Allocate(size); }
    static void operator delete(void* memory, std::size_t) noexcept { TransformStorage::Free(memory); }

    static constexpr uint32_t kUnlisted = UINT32_MAX;

    // The list this transform is in: its parent's children, or its scene's roots.
    SiblingList& Siblings() const;
    void Unlink();
    void LinkUnder(Transform* newParent);
    void SetSceneOfSubtree(Scene* scene);

    // The parent, the local values and the world cache live in the storage next to this object's
    // memory slot.
    TransformPosition& positionData() const { return TransformStorage::PositionOf(this); }
    TransformRotationScale& rotationScaleData() const { return TransformStorage::RotationScaleOf(this); }
    TransformWorld& worldData() const { return TransformStorage::WorldOf(this); }

    // The cached world values, brought up to date first when stale.
    const TransformWorld& CurrentWorld() const {
        if (positionData().worldStale) RefreshWorld();
        return worldData();
    }
    void RefreshWorld() const;
    // What the parent's current world values and the local ones give.
    TransformWorld WorldFromParent() const;
#if defined(QUORVEL_WORLD_VALIDATION)
    // For World::Validate, of a transform that is not stale: whether the cache holds, bit for bit,
    // what WorldFromParent computes.
    bool WorldCacheHolds() const;
#endif
    // To call after every change of the local values or the parent (`at` is this one's).
    void MarkWorldStale(TransformPosition& at) {
        if (!at.worldStale) MarkSubtreeStale();
    }
    void MarkSubtreeStale();
    // position(value) for a transform with a parent.
    void PositionBelowParent(Vector3 value);
    // Translate below a parent that is not plain: through the world position, level by level.
    void TranslateThroughParents(const Vector3& translation, Space relativeTo);
    // One level of the mappings: from this transform's space into its parent's, and back.
    Vector3 PointToParent(const Vector3& point) const;
    Vector3 PointFromParent(const Vector3& point) const;

    // First, so that it takes the padding at the end of the component's fields.
    uint32_t siblingIndex_ = kUnlisted;  // the index of this transform's entry in Siblings()
    GameObject* owner_ = nullptr;        // what every component's gameObject() answers
    SiblingList children_;
};

inline GameObject* Component::gameObject() const { return transform_->owner_; }

}  // namespace engine
