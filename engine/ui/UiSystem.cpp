/*
 * Keeps the canvases and event systems handed to it and flattens the canvas trees through one
 * shared walk, which calls a visitor for each graphic that counts. CollectDrawItems and
 * RefreshHitTargets differ only in that visitor, so drawing and hit testing cannot disagree about
 * order. OnFrameStart picks an event system, refreshes the hit targets and then hands over
 * control, and Raycast answers from those stored rectangles without walking the trees again.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <memory>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Shadow.h"

namespace engine {

std::unique_ptr<UiSystem> UiSystem::MakeSystem(World& world) {
    world.GetOrAddSystem<InputSystem>();
    return std::make_unique<UiSystem>();
}

void UiSystem::Add(Canvas* canvas) {
    // A second Add of the same canvas changes nothing; a duplicate entry would have its graphics
    // visited twice. The earlier position is kept.
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void UiSystem::Remove(Canvas* canvas) { std::erase(canvases_, canvas); }

void UiSystem::Add(EventSystem* eventSystem) {
    if (std::find(eventSystems_.begin(), eventSystems_.end(), eventSystem) == eventSystems_.end())
        eventSystems_.push_back(eventSystem);
}

void UiSystem::Remove(EventSystem* eventSystem) { std::erase(eventSystems_, eventSystem); }

EventSystem* UiSystem::currentEventSystem() const {
    // Disabled event systems stay in the list and are only passed over, so one that is enabled
    // again takes precedence over those that woke after it.
    for (EventSystem* eventSystem : eventSystems_)
        if (eventSystem->IsAlive() && eventSystem->isActiveAndEnabled()) return eventSystem;
    return nullptr;
}

EventSystem* UiSystem::EnsureEventSystem() {
    // The list is tested, not the current event system: a world whose only event system is
    // disabled gets nullptr here, not a second one.
    if (!eventSystems_.empty() || shuttingDown_) return currentEventSystem();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    return currentEventSystem();
}

// Nested canvases draw as part of the outermost one.
void UiSystem::CollectRootCanvases() {
    roots_.clear();
    for (Canvas* canvas : canvases_) {
        bool nested = false;
        // The search starts at the parent, so a canvas does not find itself. Whether the outer
        // canvas is enabled is not asked: a canvas below a disabled one is still nested and does
        // not become a root.
        for (const Transform* up = canvas->transform()->parent(); up && !nested; up = up->parent())
            nested = up->gameObject()->GetComponent<Canvas>() != nullptr;
        if (!nested) roots_.push_back(canvas);
    }
    // Insertion sort: stable, and no buffer to allocate for the few canvases a world has.
    for (std::size_t i = 1; i < roots_.size(); ++i)
        for (std::size_t j = i; j > 0 && roots_[j - 1]->sortingOrder > roots_[j]->sortingOrder; --j)
            std::swap(roots_[j - 1], roots_[j]);
}

UiSystem::Role UiSystem::RoleOf(const Component& component) {
    // typeid on a reference gives the object's actual class, so each derived class gets an entry
    // of its own. Should a class have two type_info objects, it would only be entered twice with
    // the same role.
    const std::type_info* type = &typeid(component);
    for (const auto& [known, role] : roles_)
        if (known == type) return role;
    Role role = Role::Other;
    // The first match decides, so a class that is both a Graphic and a Shadow would count as a
    // Graphic.
    if (dynamic_cast<const Graphic*>(&component))
        role = Role::Graphic;
    else if (dynamic_cast<const Shadow*>(&component))
        role = Role::Shadow;
    else if (dynamic_cast<const Canvas*>(&component))
        role = Role::Canvas;
    roles_.emplace_back(type, role);
    return role;
}

template <typename Visit>
void UiSystem::WalkDrawOrder(Visit&& visit) {
    CollectRootCanvases();
    for (Canvas* canvas : roots_) WalkObject(*canvas->gameObject(), *canvas, visit);
}

template <typename Visit>
void UiSystem::WalkObject(GameObject& object, const Canvas& canvas, Visit& visit) {
    // Returning here also leaves out everything below an inactive object.
    if (!object.activeInHierarchy()) return;
    const Graphic* graphic = nullptr;
    const Shadow* shadow = nullptr;
    // The transform is always the first component, and is none of these.
    for (std::size_t i = 1; i < object.ComponentCount(); ++i) {
        const Component* component = object.ComponentAt(i);
        if (!component->IsAlive()) continue;
        switch (RoleOf(*component)) {
            case Role::Graphic:
                // The cast needs no check of its own because RoleOf has already established the
                // type. A disabled graphic does not take the place, so a later enabled one can.
                if (auto* found = static_cast<const Graphic*>(component); !graphic && found->enabled()) graphic = found;
                break;
            case Role::Shadow:
                if (auto* effect = static_cast<const Shadow*>(component); !shadow && effect->enabled()) shadow = effect;
                break;
            case Role::Canvas:
                // A disabled nested canvas hides its object and the whole subtree, even if a
                // graphic was found earlier in the component list. The root canvas that the walk
                // started from is exempt.
                if (auto* inner = static_cast<const Canvas*>(component); inner != &canvas && !inner->enabled()) return;
                break;
            case Role::Other:
                break;
        }
    }
    // Visiting waits until all components are seen, because a shadow or a disabled canvas may come
    // after the graphic. It precedes the children, which therefore lie on top.
    if (graphic) visit(*graphic, shadow, canvas);
    const Transform* transform = object.transform();
    for (std::size_t i = 0; i < transform->childCount(); ++i)
        WalkObject(*transform->GetChild(i)->gameObject(), canvas, visit);
}

void UiSystem::CollectDrawItems(std::vector<UiDrawItem>& out) {
    out.clear();
    WalkDrawOrder([&out](const Graphic& graphic, const Shadow* shadow, const Canvas& canvas) {
        out.push_back(UiDrawItem{&graphic, &canvas, graphic.ScreenRect(), graphic.drawKind(), shadow});
    });
}

void UiSystem::RefreshHitTargets() {
    hits_.clear();
    WalkDrawOrder([this](const Graphic& graphic, const Shadow*, const Canvas&) {
        // A graphic that is not a raycast target is still drawn, but lets the pointer through to
        // whatever lies behind it.
        if (graphic.raycastTarget)
            hits_.push_back(UiHitTarget{graphic.ScreenRect(), Ref<GameObject>(graphic.gameObject())});
    });
}

GameObject* UiSystem::Raycast(Vector2 screenPoint) const {
    // The test compares before it decrements: three targets are visited as 2, 1, 0, and an empty
    // list ends at once without the unsigned index being used after wrapping.
    for (std::size_t i = hits_.size(); i-- > 0;) {
        if (!hits_[i].rect.Contains(screenPoint)) continue;
        GameObject* object = hits_[i].object.Get();
        if (object && object->activeInHierarchy()) return object;
    }
    return nullptr;
}

void UiSystem::OnFrameStart() {
    // An event system is made only for a world that has canvases; without them, an existing one
    // still gets its turn.
    EventSystem* eventSystem = canvases_.empty() ? currentEventSystem() : EnsureEventSystem();
    if (!eventSystem) return;
    // Has to come before Process, so that a Raycast made during it sees this frame's rectangles.
    RefreshHitTargets();
    World& world = World::Current();
    InputSystem* input = world.GetSystem<InputSystem>();
    if (!input) input = &World::Current().GetOrAddSystem<InputSystem>();
    eventSystem->Process(*this, *input);
}

// From here on EnsureEventSystem creates no new object in a world that is being taken down.
void UiSystem::OnWorldShutdown() { shuttingDown_ = true; }

}  // namespace engine
