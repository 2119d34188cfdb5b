#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

static_assert(sizeof(Transform) <= TransformStorage::kObjectBytes, "a transform no longer fits its slot");

namespace {
float SafeDivide(float value, float by) { return by == 0.0f ? 0.0f : value / by; }
}  // namespace

Quaternion Transform::rotation() const {
    const TransformPosition& at = positionData();
    const TransformRotationScale& rs = rotationScaleData();
    return at.parent ? at.parent->rotation() * rs.localRotation : rs.localRotation;
}

void Transform::rotation(const Quaternion& value) {
    TransformPosition& at = positionData();
    TransformRotationScale& rs = rotationScaleData();
    rs.localRotation = at.parent ? Quaternion::Inverse(at.parent->rotation()) * value : value;
}

Vector3 Transform::lossyScale() const {
    const TransformPosition& at = positionData();
    const TransformRotationScale& rs = rotationScaleData();
    return at.parent ? Vector3::Scale(at.parent->lossyScale(), rs.localScale) : rs.localScale;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    const TransformPosition& at = positionData();
    const TransformRotationScale& rs = rotationScaleData();
    const Matrix4x4 local = Matrix4x4::TRS(at.localPosition, rs.localRotation, rs.localScale);
    return at.parent ? at.parent->localToWorldMatrix() * local : local;
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    const TransformPosition& at = positionData();
    const TransformRotationScale& rs = rotationScaleData();
    const Vector3 inParent = at.localPosition + rs.localRotation * Vector3::Scale(rs.localScale, point);
    return at.parent ? at.parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    const TransformPosition& at = positionData();
    const TransformRotationScale& rs = rotationScaleData();
    const Vector3 inParent = at.parent ? at.parent->InverseTransformPoint(point) : point;
    const Vector3 unrotated = Quaternion::Inverse(rs.localRotation) * (inParent - at.localPosition);
    return Vector3(SafeDivide(unrotated.x, rs.localScale.x), SafeDivide(unrotated.y, rs.localScale.y),
                   SafeDivide(unrotated.z, rs.localScale.z));
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    const TransformPosition& at = positionData();
    const TransformRotationScale& rs = rotationScaleData();
    const Vector3 inParent = rs.localRotation * Vector3::Scale(rs.localScale, vector);
    return at.parent ? at.parent->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    const TransformPosition& at = positionData();
    const TransformRotationScale& rs = rotationScaleData();
    const Vector3 inParent = at.parent ? at.parent->InverseTransformVector(vector) : vector;
    const Vector3 unrotated = Quaternion::Inverse(rs.localRotation) * inParent;
    return Vector3(SafeDivide(unrotated.x, rs.localScale.x), SafeDivide(unrotated.y, rs.localScale.y),
                   SafeDivide(unrotated.z, rs.localScale.z));
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    if (relativeTo == Space::World)
        position(position() + translation);
    else
        position(position() + TransformDirection(translation));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self)
        rotationScaleData().localRotation = rotationScaleData().localRotation * turn;
    else
        rotation(turn * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    const Vector3 worldAxis = relativeTo == Space::Self ? TransformDirection(axis) : axis;
    rotation(Quaternion::AngleAxis(angle, worldAxis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    const Quaternion turn = Quaternion::AngleAxis(angle, axis);
    position(point + turn * (position() - point));
    rotation(turn * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 forwardDirection = worldPosition - position();
    if (forwardDirection.sqrMagnitude() < 1e-10f) return;
    rotation(Quaternion::LookRotation(forwardDirection, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

// ---------------------------------------------------------------------------------------------
// Hierarchy

Transform* Transform::root() const {
    const Transform* at = this;
    while (at->positionData().parent) at = at->positionData().parent;
    return const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* at = this; at; at = at->positionData().parent)
        if (at == ancestor) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* child : at->children_)
            if (child->gameObject()->name() == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

SiblingList& Transform::Siblings() const {
    return positionData().parent ? positionData().parent->children_ : gameObject()->scene()->roots_;
}

std::size_t Transform::GetSiblingIndex() const { return Siblings().IndexOf(*this); }

void Transform::SetSiblingIndex(std::size_t index) { Siblings().Move(*this, index); }

void Transform::SetAsLastSibling() { SetSiblingIndex(Siblings().size()); }

void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

void Transform::Unlink() {
    Siblings().Remove(*this);
    positionData().parent = nullptr;
}

void Transform::LinkUnder(Transform* newParent) {
    positionData().parent = newParent;
    if (newParent) {
        newParent->children_.Append(*this);
        if (newParent->gameObject()->scene() != gameObject()->scene())
            SetSceneOfSubtree(newParent->gameObject()->scene());
    } else {
        gameObject()->scene()->roots_.Append(*this);
    }
}

void Transform::SetSceneOfSubtree(Scene* scene) {
    gameObject()->scene_ = scene;
    for (Transform* child : children_) child->SetSceneOfSubtree(scene);
}

bool Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == positionData().parent) return true;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("Cannot make '{}' a child of itself or of one of its descendants", gameObject()->name());
        return false;
    }
    if (newParent && newParent->gameObject()->destroying_) {
        Log::Warning("Cannot parent '{}' under '{}', which is being destroyed", gameObject()->name(),
                     newParent->gameObject()->name());
        return false;
    }
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    Unlink();
    LinkUnder(newParent);

    if (worldPositionStays) {
        position(worldPosition);
        rotation(worldRotation);
        const Vector3 parentScale = parent() ? parent()->lossyScale() : Vector3::one();
        rotationScaleData().localScale =
            Vector3(SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                    SafeDivide(worldScale.z, parentScale.z));
    }
    World::Current().RefreshActivation(gameObject());
    return true;
}

}  // namespace engine
