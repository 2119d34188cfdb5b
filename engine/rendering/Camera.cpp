/*
 * Turns the object's transform and the lens fields into view and projection matrices, and uses
 * them to map points, rays and boxes between world, viewport and screen space. Nothing is cached
 * here: each call builds its matrices anew from the current transform, fields and screen size.
 * Screen conversions go through viewport space, and picking rays and culling planes rest on the
 * same matrices. Awake hands the camera to the VisibilitySystem, which the static lookups then
 * ask.
 */
#include "engine/rendering/Camera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflection/Reflector.h"
#include "engine/rendering/Screen.h"
#include "engine/rendering/VisibilitySystem.h"

namespace engine {

float Camera::aspect() const {
    // An override changes only the projection's shape; pixelWidth() and pixelHeight() still come
    // from the screen. Without one, 1280x720 gives about 1.78.
    if (aspect_) return *aspect_;
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

int32_t Camera::pixelWidth() const { return Screen::width(); }

int32_t Camera::pixelHeight() const { return Screen::height(); }

Matrix4x4 Camera::cameraToWorldMatrix() const {
    const Transform* t = transform();
    // Unit scale keeps a scaled object from stretching the picture, so view depth stays in world
    // units.
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one());
}

Matrix4x4 Camera::worldToCameraMatrix() const { return cameraToWorldMatrix().inverse(); }

Matrix4x4 Camera::projectionMatrix() const {
    const float ratio = aspect();
    if (!orthographic) return Matrix4x4::Perspective(fieldOfView, ratio, nearClipPlane, farClipPlane);
    // The height is fixed and the width follows the aspect: size 5 at 16:9 shows 10 units by about
    // 17.8.
    const float halfWidth = orthographicSize * ratio;
    return Matrix4x4::Ortho(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
    const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(position);
    const Vector4 clip = projectionMatrix() * Vector4(view, 1.0f);
    // A point on the camera's own plane has no perspective image; it lands at infinity.
    return {(clip.x / clip.w + 1.0f) * 0.5f, (clip.y / clip.w + 1.0f) * 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& position) const {
    const float ndcX = position.x * 2.0f - 1.0f;
    const float ndcY = position.y * 2.0f - 1.0f;
    const Matrix4x4 projection = projectionMatrix();
    // Undo the projection's scale; a perspective view also spreads out with the distance.
    const float spread = orthographic ? 1.0f : position.z;
    // With a 60 degree field of view projection(1, 1) is about 1.73, so viewport y = 1 at depth 10
    // lies about 5.77 units above the view axis.
    const Vector3 view{ndcX * spread / projection(0, 0), ndcY * spread / projection(1, 1), position.z};
    return cameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& position) const {
    return {position.x / static_cast<float>(pixelWidth()), position.y / static_cast<float>(pixelHeight()), position.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& position) const {
    return {position.x * static_cast<float>(pixelWidth()), position.y * static_cast<float>(pixelHeight()), position.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Ray Camera::ViewportPointToRay(const Vector3& position) const {
    // The z passed in is ignored: the ray starts at the near plane's depth.
    const Vector3 origin = ViewportToWorldPoint({position.x, position.y, nearClipPlane});
    if (orthographic) return {origin, transform()->forward()};
    // The same viewport point one unit deeper lies on the same line of sight, so the difference
    // gives the ray's direction.
    const Vector3 further = ViewportToWorldPoint({position.x, position.y, nearClipPlane + 1.0f});
    return {origin, (further - origin).normalized()};
}

Ray Camera::ScreenPointToRay(const Vector3& position) const {
    return ViewportPointToRay(ScreenToViewportPoint(position));
}

std::array<Vector4, 6> Camera::FrustumPlanes() const {
    // In clip space the volume is -w <= x, y, z <= w; each bound is a row combination of the
    // world-to-clip matrix.
    const Matrix4x4 m = projectionMatrix() * worldToCameraMatrix();
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    // Order: left, right, bottom, top, near, far. The planes are not scaled to unit normals, so
    // only the sign of a result counts, which is all that BoxMeetsPlanes uses.
    return {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
}

bool Camera::IsVisible(const Bounds& bounds) const { return BoxMeetsPlanes(FrustumPlanes(), bounds); }

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras;
    // Looks the system up without creating it, so the list is empty when there is no world or no
    // system.
    if (World* world = World::CurrentOrNull())
        if (const VisibilitySystem* system = world->GetSystem<VisibilitySystem>()) system->ActiveCameras(cameras);
    return cameras;
}

Camera* Camera::main() {
    if (World* world = World::CurrentOrNull())
        if (const VisibilitySystem* system = world->GetSystem<VisibilitySystem>()) return system->MainCamera();
    return nullptr;
}

void Camera::Reflect(Reflector& r) {
    r.Field("orthographic", orthographic);
    r.Field("fieldOfView", fieldOfView);
    r.Field("orthographicSize", orthographicSize);
    r.Field("nearClipPlane", nearClipPlane);
    r.Field("farClipPlane", farClipPlane);
    r.Field("clearFlags", clearFlags);
    r.Field("backgroundColor", backgroundColor);
}

void Camera::Awake() { World::Current().GetOrAddSystem<VisibilitySystem>().Add(this); }

}  // namespace engine
