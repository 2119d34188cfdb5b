#pragma once

#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiDrawItem.h"

namespace engine {

class Canvas;
class EventSystem;
class Graphic;
class InputSystem;
class Shadow;
class World;

// A raycast target of the current frame: the rectangle of a graphic and the object holding it.
struct UiHitTarget {
    Rect rect;
    Ref<GameObject> object;
};

// The world's UI: its canvases and event systems, the order graphics draw in, and the pointer
// pass. At the start of every frame (right after the input system has applied the frame's
// input, so before any Start or Update) it collects this frame's raycast targets and lets the
// current event system send its pointer events.
//
// Draw order (back to front): root canvases by sortingOrder, then each canvas depth first in
// sibling order, a parent before its children. Only active objects count, each with its first
// enabled graphic. Hit tests walk the same list from the front, so what is drawn on top is hit
// first.
class UiSystem final : public WorldSystem {
public:
    // Made together with the world's input system when that does not exist yet: systems run in
    // the order they were added, and the input must come first.
    static std::unique_ptr<UiSystem> MakeSystem(World& world);

    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);
    void Add(EventSystem* eventSystem);
    void Remove(EventSystem* eventSystem);

    // The first enabled event system on an active object, in the order they woke; nullptr when
    // there is none.
    EventSystem* currentEventSystem() const;
    bool HasEventSystem() const { return !eventSystems_.empty(); }
    // The current event system, after making an object "EventSystem" with one at the root of the
    // active scene when the world has none at all (nullptr once the world is going).
    EventSystem* EnsureEventSystem();

    // Every graphic to draw, back to front, over every canvas.
    void CollectDrawItems(std::vector<UiDrawItem>& out);
    // The raycast targets in draw order (back to front), as collected at the start of this frame.
    const std::vector<UiHitTarget>& hitTargets() const { return hits_; }
    // Collects the raycast targets anew; the frame start does it.
    void RefreshHitTargets();
    // The topmost raycast target containing the point (screen pixels) among this frame's
    // targets, skipping objects deactivated or destroyed since; nullptr when none.
    GameObject* Raycast(Vector2 screenPoint) const;

    bool isShuttingDown() const { return shuttingDown_; }

    void OnFrameStart() override;
    void OnWorldShutdown() override;

private:
    // What a component is to the walk over the canvases.
    enum class Role { Graphic, Shadow, Canvas, Other };

    // Remembered per class, so each component costs a comparison rather than a dynamic_cast.
    Role RoleOf(const Component& component);
    template <typename Visit>
    void WalkDrawOrder(Visit&& visit);
    template <typename Visit>
    void WalkObject(GameObject& object, const Canvas& canvas, Visit& visit);
    void CollectRootCanvases();

    // Enabled canvases on active objects, in the order they were enabled.
    std::vector<Canvas*> canvases_;
    // Event systems that have woken and are not destroyed, in the order they woke.
    std::vector<EventSystem*> eventSystems_;
    std::vector<Canvas*> roots_;
    std::vector<UiHitTarget> hits_;
    std::vector<std::pair<const std::type_info*, Role>> roles_;
    bool shuttingDown_ = false;
};

}  // namespace engine
