#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class Camera;
class Component;
class Renderer;
class World;

// Knows the world's cameras and renderers (each joins when it wakes) and, once a frame after
// LateUpdate, works out which renderers any camera sees. A renderer counts as seen when it is
// enabled, its object is active, it has geometry, and its world box meets the view volume of
// at least one enabled camera on an active object. When that answer changes, every component
// of the renderer's object that has OnBecameVisible / OnBecameInvisible gets it, disabled ones
// included. So a renderer that is disabled, or whose object is deactivated, sends
// OnBecameInvisible at the next pass, not at once; a destroyed renderer sends nothing.
class VisibilitySystem : public WorldSystem {
public:
    // The world's system, made on first use.
    static VisibilitySystem& Of(World& world);

    void Add(Camera* camera);
    void Add(Renderer* renderer);
    // Enabled cameras on active objects, in the order they joined.
    void ActiveCameras(std::vector<Camera*>& out) const;

    void OnVisibility() override;

private:
    bool IsSeen(const Renderer& renderer) const;
    void Notify(Renderer& renderer, bool visible);
    template <typename T>
    static void DropDead(std::vector<Ref<T>>& list);

    std::vector<Ref<Camera>> cameras_;
    std::vector<Ref<Renderer>> renderers_;
    std::vector<Camera*> activeCameras_;
    std::vector<Ref<Component>> recipients_;
};

}  // namespace engine
