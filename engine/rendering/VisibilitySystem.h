#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/math/Vector4.h"

namespace engine {

class Camera;
class Light;
class Component;
class Renderer;
class SpriteRenderer;
class World;

// Knows the world's cameras and renderers (each joins when it wakes) and, once a frame after
// LateUpdate, works out which renderers any camera sees. A renderer counts as seen when it is
// enabled, its object is active, it has geometry, and its world box meets the view volume of
// at least one enabled camera on an active object. When that answer changes, every component
// of the renderer's object that has OnBecameVisible / OnBecameInvisible gets it, disabled ones
// included. So a renderer that is disabled, or whose object is deactivated, sends
// OnBecameInvisible at the next pass, not at once; a destroyed renderer sends nothing. The
// cameras' view volumes are taken when the pass begins, so a camera that a handler moves,
// switches off or destroys counts as it was until the next pass.
class VisibilitySystem : public WorldSystem {
public:
    void Add(Camera* camera);
    void Add(Renderer* renderer);
    void Add(Light* light);
    // Enabled lights on active objects, in the order they joined.
    void ActiveLights(std::vector<Light*>& out) const;
    // Enabled cameras on active objects, in the order they joined.
    void ActiveCameras(std::vector<Camera*>& out) const;
    // The first of them tagged "MainCamera", or nullptr; asked every frame by many components,
    // so it walks the list in place.
    Camera* MainCamera() const;
    // Every renderer that has joined, in join order; entries whose renderer has been destroyed
    // since the last pass read as not live.
    const std::vector<Ref<Renderer>>& renderers() const { return renderers_; }
    // Sprite renderers to draw, back to front: enabled ones on active objects with a live
    // sprite, sorted by sorting layer (the index in the current asset database's project
    // settings; the default settings without one), then by sortingOrder, then by join order.
    void SpritesInDrawOrder(std::vector<SpriteRenderer*>& out) const;

    void OnVisibility() override;

private:
    bool IsSeen(const Renderer& renderer) const;
    void Notify(Renderer& renderer, bool visible);
    template <typename T>
    static void DropDead(std::vector<Ref<T>>& list);

    struct SpriteKey {
        SpriteRenderer* renderer;
        int32_t layer;
        int32_t order;
        std::size_t joined;
    };

    std::vector<Ref<Camera>> cameras_;
    std::vector<Ref<Renderer>> renderers_;
    std::vector<Ref<Light>> lights_;
    // The sprite renderers among them, also in join order, so sorting never looks at meshes.
    std::vector<Ref<SpriteRenderer>> sprites_;
    mutable std::vector<SpriteKey> spriteKeys_;
    std::vector<Camera*> activeCameras_;
    // The view volumes of activeCameras_, taken once per pass.
    std::vector<std::array<Vector4, 6>> cameraPlanes_;
    std::vector<Ref<Component>> recipients_;
};

}  // namespace engine
