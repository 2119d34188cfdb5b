#include "kit/ui/UiBehaviourEvents.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/EventTriggerType.h"

namespace QuorvelGameKit {

using engine::EventTriggerType;

void UiBehaviourEvents::Reflect(engine::Reflector& r) {
    r.Field("_deltaMousePos", _deltaMousePos);
    r.Field("_isDragBegin", _isDragBegin);
}

// The entries stay on the trigger for its life. Each is filled right after it is added, since
// the next AddEntry may move the list.
void UiBehaviourEvents::Start() {
    auto* trigger = GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = gameObject()->AddComponent<engine::EventTrigger>();
    trigger->AddEntry(EventTriggerType::PointerDown)
        .callback.AddListener(engine::Bind(this, &UiBehaviourEvents::PointerDown));
    trigger->AddEntry(EventTriggerType::BeginDrag)
        .callback.AddListener(engine::Bind(this, &UiBehaviourEvents::BeginDrag));
    trigger->AddEntry(EventTriggerType::EndDrag).callback.AddListener(engine::Bind(this, &UiBehaviourEvents::EndDrag));
    trigger->AddEntry(EventTriggerType::PointerUp)
        .callback.AddListener(engine::Bind(this, &UiBehaviourEvents::PointerUp));
    trigger->AddEntry(EventTriggerType::PointerExit)
        .callback.AddListener(engine::Bind(this, &UiBehaviourEvents::PointerExit));
}

// The event system's own Drag events come only in frames in which the pointer moved; this step
// runs in every frame of the drag.
void UiBehaviourEvents::Update() {
    if (!_isDragBegin) return;
    const engine::Vector3 mouse = engine::Input::mousePosition();
    DragAction.Invoke(mouse - _deltaMousePos);
    _deltaMousePos = mouse;
}

void UiBehaviourEvents::PointerDown(const engine::PointerEventData& /*data*/) { PointerDownAction.Invoke(); }

void UiBehaviourEvents::BeginDrag(const engine::PointerEventData& /*data*/) {
    BeginDragAction.Invoke();
    _deltaMousePos = engine::Input::mousePosition();
    _isDragBegin = true;
}

void UiBehaviourEvents::EndDrag(const engine::PointerEventData& /*data*/) {
    _isDragBegin = false;
    EndDragAction.Invoke();
}

// A release ends the drag for the drag step by itself, whether or not an EndDrag follows.
void UiBehaviourEvents::PointerUp(const engine::PointerEventData& /*data*/) {
    _isDragBegin = false;
    PointerUpAction.Invoke();
}

void UiBehaviourEvents::PointerExit(const engine::PointerEventData& /*data*/) { PointerExitAction.Invoke(); }

}  // namespace QuorvelGameKit
