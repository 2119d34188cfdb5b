#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/mesh/Bounds.h"
#include "engine/reflection/EnumInfo.h"
#include "engine/rendering/Ray.h"

namespace engine {

class Reflector;

// What a camera does with the picture before drawing: fill it with its background colour, or
// draw over what the cameras before it drew.
QUORVEL_ENUM(CameraClearFlags, SolidColor = 0, Nothing = 1);

// Looks along its object's forward (+Z) and fills the whole screen. Screen points are in pixels
// from the bottom-left corner, viewport points in [0, 1] from the same corner; in both, z is the
// distance in front of the camera along its view direction.
class Camera : public Behaviour {
public:
    bool orthographic = false;
    // The full vertical angle in degrees, for perspective cameras.
    float fieldOfView = 60.0f;
    // Half the height of the view in world units, for orthographic cameras.
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    // Width over height: the screen's, until set; ResetAspect follows the screen again.
    float aspect() const;
    void aspect(float value) { aspect_ = value; }
    void ResetAspect() { aspect_.reset(); }
    int32_t pixelWidth() const;
    int32_t pixelHeight() const;

    // World to view space: the inverse of the object's position and rotation, ignoring scale.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    // View space to OpenGL clip space (see Matrix4x4).
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& position) const;
    Vector3 ScreenToWorldPoint(const Vector3& position) const;
    Vector3 WorldToViewportPoint(const Vector3& position) const;
    Vector3 ViewportToWorldPoint(const Vector3& position) const;
    Vector3 ScreenToViewportPoint(const Vector3& position) const;
    Vector3 ViewportToScreenPoint(const Vector3& position) const;
    // Starts on the near plane; a perspective ray leaves through the screen point, an
    // orthographic one runs along the view direction.
    Ray ScreenPointToRay(const Vector3& position) const;
    Ray ViewportPointToRay(const Vector3& position) const;

    // Whether any part of the world-space box lies inside the view volume.
    bool IsVisible(const Bounds& bounds) const;
    // Planes a x + b y + c z + d >= 0 that hold the view volume, in world space. Working them
    // out costs a matrix inverse, so code that tests many boxes takes them once.
    std::array<Vector4, 6> FrustumPlanes() const;
    // Whether any part of the box lies on the inner side of all the planes (conservative: a box
    // near a corner of the volume may pass although it is just outside).
    // Inline: the visibility pass asks it for every renderer and camera.
    static bool BoxMeetsPlanes(const std::array<Vector4, 6>& planes, const Bounds& bounds) {
        const Vector3 centre = bounds.center();
        const Vector3 extent = bounds.extents();
        for (const Vector4& plane : planes) {
            // The box reaches as far along the plane's normal as its extents projected on it.
            const float distance = plane.x * centre.x + plane.y * centre.y + plane.z * centre.z + plane.w;
            const float reach =
                std::abs(plane.x) * extent.x + std::abs(plane.y) * extent.y + std::abs(plane.z) * extent.z;
            if (distance + reach < 0.0f) return false;
        }
        return true;
    }

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();
    // Enabled cameras on active objects, in the order they woke.
    static std::vector<Camera*> allCameras();

    void Reflect(Reflector& r);

    void Awake() override;

private:
    std::optional<float> aspect_;
};

}  // namespace engine
