/*
 * Maps points, vectors and rotations between a transform's own space and the world, and keeps the
 * parent and sibling links that those mappings follow. WorldFromParent builds the world values
 * from the parent's, RefreshWorld caches them, and MarkSubtreeStale flags them when something
 * above or here has changed. A transform is plain when one position, rotation and scale describe
 * its whole mapping; the others are mapped level by level through their parents. SetParent reads
 * the world values, relinks with Unlink and then LinkUnder, and may write the world values back.
 */
#include "engine/core/Transform.h"

#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

static_assert(sizeof(Transform) <= TransformStorage::kObjectBytes, "a transform no longer fits its slot");

namespace {

// A zero scale has no inverse; the axis gives 0 rather than infinity or NaN.
float SafeDivide(float value, float by) { return by == 0.0f ? 0.0f : value / by; }

Vector3 SafeDivide(const Vector3& value, const Vector3& by) {
    return Vector3(SafeDivide(value.x, by.x), SafeDivide(value.y, by.y), SafeDivide(value.z, by.z));
}

// Back through a plain transform's scale.
Vector3 Unscale(const Vector3& value, const TransformWorld& world) {
    // A plain transform has no zero in its world scale, so the division below needs no check.
    if (world.unitScale) return value;
    return Vector3(value.x / world.lossyScale.x, value.y / world.lossyScale.y, value.z / world.lossyScale.z);
}

bool IsOne(const Vector3& scale) { return scale.x == 1.0f && scale.y == 1.0f && scale.z == 1.0f; }

bool HasNoZero(const Vector3& scale) { return scale.x != 0.0f && scale.y != 0.0f && scale.z != 0.0f; }

// Whether turning by `rotation` and then scaling by `scale` is scaling and then turning: the
// scale is even, or even across the plane the rotation turns in. Exact comparisons: in doubt the
// answer is no, which costs speed, never accuracy.
bool ScaleCommutesWith(const Vector3& scale, const Quaternion& rotation) {
    const bool evenXY = scale.x == scale.y;
    const bool evenYZ = scale.y == scale.z;
    const bool evenXZ = scale.x == scale.z;
    // A quaternion with x and y at 0 turns about Z, so a scale of (2, 2, 5) commutes with it and
    // (2, 3, 5) does not. An unrotated child under (2, 3, 5) also gets no, and takes the slower
    // path.
    return (evenXY && evenYZ) || (rotation.x == 0.0f && rotation.y == 0.0f && evenXY) ||
           (rotation.y == 0.0f && rotation.z == 0.0f && evenYZ) || (rotation.x == 0.0f && rotation.z == 0.0f && evenXZ);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The world cache

TransformWorld Transform::WorldFromParent() const {
    const TransformPosition& at = positionData();
    const TransformRotationScale& rs = rotationScaleData();
    TransformWorld world;
    if (at.parent) {
        const Transform& parent = *at.parent;
        const TransformWorld& above = parent.CurrentWorld();
        // Goes through the parent's mapping rather than its cached values, which do not describe a
        // parent that is not plain.
        world.position = parent.TransformPoint(at.localPosition);
        world.rotation = above.rotation * rs.localRotation;
        // The product axis by axis is the exact scale only while the result is plain; under a
        // turned, unevenly scaled chain it is an approximation.
        world.lossyScale = Vector3::Scale(above.lossyScale, rs.localScale);
        // A plain parent scales what this one's rotation turns: the product of the two mappings
        // is plain when that scale commutes with the rotation.
        world.plain =
            above.plain && HasNoZero(world.lossyScale) && ScaleCommutesWith(above.lossyScale, rs.localRotation);
    } else {
        world.position = at.localPosition;
        world.rotation = rs.localRotation;
        world.lossyScale = rs.localScale;
        // A root has nothing above it to clash with, so only a zero scale keeps it from being
        // plain.
        world.plain = HasNoZero(rs.localScale);
    }
    world.unitScale = IsOne(world.lossyScale);
    return world;
}

void Transform::RefreshWorld() const {
    worldData() = WorldFromParent();
    // Clears the flag of this transform alone; its children keep theirs.
    positionData().worldStale = 0;
}

#if defined(QUORVEL_WORLD_VALIDATION)
bool Transform::WorldCacheHolds() const {
    const TransformWorld& cached = worldData();
    const TransformWorld fresh = WorldFromParent();
    // Compares bits, so a NaN matches the same NaN while 0.0 and -0.0 differ. Going field by field
    // keeps padding out of the comparison.
    return std::memcmp(&cached.position, &fresh.position, sizeof(Vector3)) == 0 &&
           std::memcmp(&cached.rotation, &fresh.rotation, sizeof(Quaternion)) == 0 &&
           std::memcmp(&cached.lossyScale, &fresh.lossyScale, sizeof(Vector3)) == 0 && cached.plain == fresh.plain &&
           cached.unitScale == fresh.unitScale;
}
#endif

void Transform::MarkSubtreeStale() {
    TransformPosition& at = positionData();
    at.worldStale = 1;
    ++at.worldChanges;
    // A child's world values are built from this transform's, so they are out of date as well.
    for (Transform* child : children_) child->MarkWorldStale(child->positionData());
}

Vector3 Transform::PointToParent(const Vector3& point) const {
    const TransformRotationScale& rs = rotationScaleData();
    // Scale, then turn, then shift. With local position (10, 0, 0), scale 2 and no rotation, (1,
    // 0, 0) becomes (12, 0, 0).
    return positionData().localPosition + rs.localRotation * Vector3::Scale(rs.localScale, point);
}

Vector3 Transform::PointFromParent(const Vector3& point) const {
    const TransformRotationScale& rs = rotationScaleData();
    // Undoes PointToParent in reverse order: (12, 0, 0) less (10, 0, 0), divided by 2, is (1, 0,
    // 0) again. An axis scaled by 0 comes back as 0.
    return SafeDivide(Quaternion::Inverse(rs.localRotation) * (point - positionData().localPosition), rs.localScale);
}

// ---------------------------------------------------------------------------------------------
// Mappings: by the cached values where this transform is plain, else one level at a time up to
// the nearest plain transform.

Matrix4x4 Transform::localToWorldMatrix() const {
    const TransformWorld& world = CurrentWorld();
    if (world.plain) return Matrix4x4::TRS(world.position, world.rotation, world.lossyScale);
    const TransformRotationScale& rs = rotationScaleData();
    const Matrix4x4 local = Matrix4x4::TRS(positionData().localPosition, rs.localRotation, rs.localScale);
    const Transform* parent = positionData().parent;
    // The product of matrices keeps the shear that an uneven scale above a rotation causes, which
    // a single TRS cannot hold.
    return parent ? parent->localToWorldMatrix() * local : local;
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    const TransformWorld& world = CurrentWorld();
    if (world.plain) return world.position + world.rotation * Vector3::Scale(world.lossyScale, point);
    const Transform* parent = positionData().parent;
    // This transform's own step comes first, then the parent's mapping, which stops climbing at
    // the first plain transform or at the root.
    return parent ? parent->TransformPoint(PointToParent(point)) : PointToParent(point);
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    const TransformWorld& world = CurrentWorld();
    if (world.plain) return Unscale(Quaternion::Inverse(world.rotation) * (point - world.position), world);
    const Transform* parent = positionData().parent;
    // The reverse order of TransformPoint: the parents take the point out of world space before
    // this transform's own step is undone.
    return PointFromParent(parent ? parent->InverseTransformPoint(point) : point);
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    // Rotation only, so the length is kept whatever the scale.
    return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    const TransformWorld& world = CurrentWorld();
    if (world.plain) return world.rotation * Vector3::Scale(world.lossyScale, vector);
    const TransformRotationScale& rs = rotationScaleData();
    // The same steps as PointToParent without the shift: a vector has a length and a direction but
    // no place.
    const Vector3 inParent = rs.localRotation * Vector3::Scale(rs.localScale, vector);
    const Transform* parent = positionData().parent;
    return parent ? parent->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    const TransformWorld& world = CurrentWorld();
    if (world.plain) return Unscale(Quaternion::Inverse(world.rotation) * vector, world);
    const TransformRotationScale& rs = rotationScaleData();
    const Transform* parent = positionData().parent;
    const Vector3 inParent = parent ? parent->InverseTransformVector(vector) : vector;
    return SafeDivide(Quaternion::Inverse(rs.localRotation) * inParent, rs.localScale);
}

// ---------------------------------------------------------------------------------------------
// Moves

void Transform::PositionBelowParent(Vector3 value) {
    TransformPosition& at = positionData();
    // Needs a parent, which is dereferenced without a check. On an axis where the parent's local
    // scale is 0, the local position becomes 0.
    at.localPosition = at.parent->InverseTransformPoint(value);
    MarkWorldStale(at);
}

void Transform::TranslateThroughParents(const Vector3& translation, Space relativeTo) {
    if (relativeTo == Space::World)
        position(position() + translation);
    else
        position(position() + TransformDirection(translation));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the transform's own axes; on the left, as below, about
    // the world's.
    if (relativeTo == Space::Self)
        localRotation(rotationScaleData().localRotation * turn);
    else
        rotation(turn * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    // Both spaces end in the same left multiplication, so an axis in own space is first turned
    // into world space.
    const Vector3 worldAxis = relativeTo == Space::Self ? TransformDirection(axis) : axis;
    rotation(Quaternion::AngleAxis(angle, worldAxis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    const Quaternion turn = Quaternion::AngleAxis(angle, axis);
    // Turns the offset from the pivot: half a turn about Y around (1, 0, 0) takes (3, 0, 0) to
    // (-1, 0, 0). The rotation below gets the same turn, so the transform keeps its facing
    // relative to the pivot.
    position(point + turn * (position() - point));
    rotation(turn * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 forwardDirection = worldPosition - position();
    // Closer than about 0.00001 units there is no usable direction, so the rotation stays as it
    // is.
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
    // Starts at this transform, so it counts as a child of itself; SetParent relies on that to
    // refuse a transform as its own parent. A null ancestor gives false.
    for (const Transform* at = this; at; at = at->positionData().parent)
        if (at == ancestor) return true;
    return false;
}

// Follows names down one level per part, as in "arm/hand". The first child with a matching name is
// taken and there is no way back: if two are called "arm" and only the second has a "hand", the
// result is null. "arm/" finds the same as "arm", while "/arm" first looks for a child with an
// empty name.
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
    // Still at the start only when the path was empty.
    return at == this ? nullptr : const_cast<Transform*>(at);
}

SiblingList& Transform::Siblings() const {
    // The parent pointer picks the list, so it must agree with the list that really holds this
    // transform. A root needs a scene.
    return positionData().parent ? positionData().parent->children_ : gameObject()->scene()->roots_;
}

std::size_t Transform::GetSiblingIndex() const { return Siblings().IndexOf(*this); }

void Transform::SetSiblingIndex(std::size_t index) { Siblings().Move(*this, index); }

// size() is one past the last index, and Move clamps it.
void Transform::SetAsLastSibling() { SetSiblingIndex(Siblings().size()); }

// Taken from the end, so each removal shortens the list without leaving a hole. Children A, B, C
// join the scene's roots as C, B, A. A null parent passes both refusals in SetParent, so the loop
// ends.
void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

// The transform is a root until it is linked again: its world values are stale.
void Transform::Unlink() {
    // Must come before the parent is cleared, or Siblings() would pick the scene's roots instead
    // of the parent's list.
    Siblings().Remove(*this);
    TransformPosition& at = positionData();
    at.parent = nullptr;
    MarkWorldStale(at);
}

// Expects a transform that is in no list, as Unlink leaves it; otherwise two lists would hold it.
// Without a new parent it becomes a root of the scene it is already in.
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
    // Descendants must follow, because Siblings() looks up a root's list by its own scene once it
    // is detached.
    for (Transform* child : children_) child->SetSceneOfSubtree(scene);
}

bool Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // Nothing moves here, so the sibling index is kept as well.
    if (newParent == positionData().parent) return true;
    // A cycle would keep root() and IsChildOf climbing for ever.
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("Cannot make '{}' a child of itself or of one of its descendants", gameObject()->name());
        return false;
    }
    if (newParent && newParent->gameObject()->destroying_) {
        Log::Warning("Cannot parent '{}' under '{}', which is being destroyed", gameObject()->name(),
                     newParent->gameObject()->name());
        return false;
    }
    // Read while the old parent is still linked, since they depend on it.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    // World values must not be refreshed between these two calls: Unlink marks them stale and
    // LinkUnder does not, so values cached as a root would remain.
    Unlink();
    LinkUnder(newParent);

    if (worldPositionStays) {
        position(worldPosition);
        rotation(worldRotation);
        // A world scale of 4 under a parent of scale 2 gives a local 2; where the parent's is 0,
        // the local one becomes 0.
        localScale(SafeDivide(worldScale, parent() ? parent()->lossyScale() : Vector3::one()));
    }
    // Comes last, when the parent, the sibling list and the scene are all in place.
    World::Current().RefreshActivation(gameObject());
    return true;
}

}  // namespace engine
