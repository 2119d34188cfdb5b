#include "kit/ui/UiTouchBehaviourEvents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Selectable.h"

namespace QuorvelGameKit {

using engine::TouchPhase;

void UiTouchBehaviourEvents::Reflect(engine::Reflector& r) {
    r.Field("touched", touched);
    r.Field("id", id);
}

void UiTouchBehaviourEvents::CollectWarnings(std::vector<std::string>& warnings) const {
    if (!GetComponent<engine::EventTrigger>() && !GetComponent<engine::Selectable>())
        warnings.push_back(
            "needs an EventTrigger or a Selectable on the same object: a press does not select it, "
            "so no finger is ever claimed");
}

// The event system handles the frame's presses before any Update, so a press on this object has
// already made it the selected one when this step looks.
void UiTouchBehaviourEvents::Update() {
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        switch (touch.phase) {
            case TouchPhase::Began:
                if (PressClaimsFinger(touch)) {
                    OnTouchStart.Invoke(touch);
                    id = touch.fingerId;
                    touched = true;
                }
                break;
            case TouchPhase::Moved:
                if (touch.fingerId == id) OnTouchMove.Invoke(touch);
                break;
            case TouchPhase::Stationary:
                if (touch.fingerId == id) OnTouchStationary.Invoke(touch);
                break;
            case TouchPhase::Ended:
                if (touch.fingerId == id) {
                    OnTouchEnd.Invoke(touch);
                    Release();
                }
                break;
            case TouchPhase::Canceled:
                if (touch.fingerId == id) {
                    OnTouchCanceled.Invoke(touch);
                    Release();
                }
                break;
        }
    }
}

// The selected object may come from another finger that pressed in the same frame (the later
// press decides it): only a finger whose own press hit this object claims it.
bool UiTouchBehaviourEvents::PressClaimsFinger(const engine::Touch& touch) const {
    if (touched) return false;
    const engine::EventSystem* system = engine::EventSystem::current();
    if (!system || !system->IsPointerOverGameObject(touch.fingerId) ||
        system->currentSelectedGameObject() != gameObject())
        return false;
    const engine::PointerEventData* pointer = system->GetPointer(touch.fingerId);
    return pointer && IsOnThisObject(pointer->pressHit.Get());
}

bool UiTouchBehaviourEvents::IsOnThisObject(const engine::GameObject* hit) const {
    for (const engine::Transform* at = hit ? hit->transform() : nullptr; at; at = at->parent())
        if (at == transform()) return true;
    return false;
}

void UiTouchBehaviourEvents::Release() {
    id = kNoFinger;
    touched = false;
}

}  // namespace QuorvelGameKit
