#pragma once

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
// computed from the chain of parents when read.
class Transform final : public Component {
public:
    Vector3 position() const {
        const TransformPosition& at = positionData();
        return at.parent ? at.parent->TransformPoint(at.localPosition) : at.localPosition;
    }
    void position(const Vector3& value) {
        TransformPosition& at = positionData();
        if (at.parent) {
            at.localPosition = at.parent->InverseTransformPoint(value);
        } else {
            // Field by field: float stores, which the compiler knows touch no pointer, so a loop
            // that moves many objects keeps what it has loaded in registers.
            at.localPosition.x = value.x;
            at.localPosition.y = value.y;
            at.localPosition.z = value.z;
        }
    }
    Vector3 localPosition() const { return positionData().localPosition; }
    void localPosition(const Vector3& value) { positionData().localPosition = value; }

    Quaternion rotation() const;
    void rotation(const Quaternion& value);
    Quaternion localRotation() const { return rotationScaleData().localRotation; }
    void localRotation(const Quaternion& value) { rotationScaleData().localRotation = value; }

    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void eulerAngles(const Vector3& value) { rotation(Quaternion::Euler(value)); }
    Vector3 localEulerAngles() const { return rotationScaleData().localRotation.eulerAngles(); }
    void localEulerAngles(const Vector3& value) { rotationScaleData().localRotation = Quaternion::Euler(value); }

    Vector3 localScale() const { return rotationScaleData().localScale; }
    void localScale(const Vector3& value) { rotationScaleData().localScale = value; }
    // The world scale as a vector; exact while no parent is both rotated and scaled unevenly.
    Vector3 lossyScale() const;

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

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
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

    // The parent and the local values live in the storage next to this object's memory slot.
    TransformPosition& positionData() const { return TransformStorage::PositionOf(this); }
    TransformRotationScale& rotationScaleData() const { return TransformStorage::RotationScaleOf(this); }

    // First, so that it takes the padding at the end of the component's fields.
    uint32_t siblingIndex_ = kUnlisted;  // the index of this transform's entry in Siblings()
    GameObject* owner_ = nullptr;        // what every component's gameObject() answers
    SiblingList children_;
};

inline GameObject* Component::gameObject() const { return transform_->owner_; }

}  // namespace engine
