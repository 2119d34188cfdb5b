/*
 * Turns mouse and touch input into events on UI objects and keeps the current selection. Each
 * pass, Process tracks a pointer, raycasts for the object under it, then runs Hover, Press, Drag
 * and Release, which find a receiver by walking up the parents and deliver through Send. Each
 * pointer's press, drag and hover state is kept in pointers_ between passes. Handlers can destroy
 * objects or switch this system off, so targets are held as handles and Running is asked after
 * sends; a false result abandons the pass.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/reflection/Reflector.h"
#include "engine/ui/UiEventReceiver.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Receivers take events only while they could run: enabled, on an active object.
UiEventReceiver* ReceiverFor(Component* component, EventTriggerType type) {
    if (!component->IsAlive()) return nullptr;
    auto* receiver = dynamic_cast<UiEventReceiver*>(component);
    if (!receiver) return nullptr;
    // Components that are not behaviours have no enabled flag and pass this test.
    if (auto* behaviour = dynamic_cast<Behaviour*>(component); behaviour && !behaviour->enabled()) return nullptr;
    return receiver->ReceivesUiEvent(type) ? receiver : nullptr;
}

bool HasReceiver(const GameObject& object, EventTriggerType type) {
    // An inactive object is passed over, and FindReceiver goes on to its parent.
    if (!object.IsAlive() || !object.activeInHierarchy()) return false;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
        if (ReceiverFor(object.ComponentAt(i), type)) return true;
    return false;
}

// The empty pointer data sent when no pointer is behind an event: selection set from code, and
// UpdateSelected.
const PointerEventData kCodeSelection{};

}  // namespace

EventSystem* EventSystem::current() {
    // Asking for the current event system adds a UiSystem to the world if it has none.
    UiSystem& ui = World::Current().GetOrAddSystem<UiSystem>();
    return ui.EnsureEventSystem();
}

void EventSystem::Reflect(Reflector& r) { r.Field("pixelDragThreshold", pixelDragThreshold); }

void EventSystem::Awake() {
    // Registration lasts from Awake to OnDestroy. Disabling does not undo it; it only cancels the
    // pointers.
    World::Current().GetOrAddSystem<UiSystem>().Add(this);
    registered_ = true;
}

void EventSystem::OnDisable() {
    UiSystem* ui = World::Current().GetSystem<UiSystem>();
    // While the UI system shuts down, no closing events are sent.
    if (ui && !ui->isShuttingDown()) CancelAll();
}

void EventSystem::OnDestroy() {
    if (!registered_) return;
    if (UiSystem* ui = World::Current().GetSystem<UiSystem>()) ui->Remove(this);
    registered_ = false;
}

bool EventSystem::IsPointerOverGameObject(int32_t pointerId) const {
    const PointerEventData* data = GetPointer(pointerId);
    // Tests the handle, so a pointer whose hovered object has been destroyed counts as over
    // nothing.
    return data && data->hovered.IsLive();
}

const PointerEventData* EventSystem::GetPointer(int32_t pointerId) const {
    for (const PointerState& pointer : pointers_)
        if (pointer.inUse && pointer.data.pointerId == pointerId) return &pointer.data;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Selection

void EventSystem::SetSelectedGameObject(GameObject* selected) { ChangeSelection(selected, kCodeSelection); }

void EventSystem::ChangeSelection(GameObject* selected, const PointerEventData& data) {
    // A Select or Deselect handler that changes the selection would nest one change inside
    // another, so the inner one is refused.
    if (selecting_) {
        Log::Warning(
            "EventSystem: the selection cannot change while Select or Deselect is being sent; "
            "'{}' stays as it is",
            selected_ ? selected_->name() : std::string("nothing"));
        return;
    }
    GameObject* previous = selected_.Get();
    // Selecting the same object again sends no events.
    if (previous == selected) return;
    // Handlers may destroy this system or the object to be selected. Both are held as handles, and
    // no member is touched once self is gone.
    const Ref<EventSystem> self(this);
    const Ref<GameObject> next(selected);
    selecting_ = true;
    if (previous) Send(previous, EventTriggerType::Deselect, data);
    if (!self) return;
    // Set between the two events: a Deselect handler still sees the old selection, a Select
    // handler the new one. If Deselect destroyed the new object, nothing is selected.
    selected_ = next;
    if (GameObject* live = next.Get()) Send(live, EventTriggerType::Select, data);
    if (!self) return;
    selecting_ = false;
}

// ---------------------------------------------------------------------------------------------
// Delivery

// An object destroyed by an earlier event of this pass has no receivers any more.
GameObject* EventSystem::FindReceiver(GameObject* start, EventTriggerType type) {
    // The object itself is tried first, then its parents, so a click on a label inside a button
    // reaches the button.
    for (GameObject* object = start; object && object->IsAlive();) {
        if (HasReceiver(*object, type)) return object;
        const Transform* parent = object->transform()->parent();
        object = parent ? parent->gameObject() : nullptr;
    }
    return nullptr;
}

// A receiver may destroy or deactivate the object, or add components to it: the object is looked
// up again through its handle before each component.
void EventSystem::Send(GameObject* target, EventTriggerType type, const PointerEventData& data) {
    if (!target || !target->IsAlive()) return;
    const Ref<GameObject> handle(target);
    for (std::size_t i = 0;; ++i) {
        GameObject* object = handle.Get();
        // The count is read again on each round, so components appended by a handler get the event
        // too.
        if (!object || !object->activeInHierarchy() || i >= object->ComponentCount()) return;
        if (UiEventReceiver* receiver = ReceiverFor(object->ComponentAt(i), type)) receiver->OnUiEvent(type, data);
    }
}

// False once a handler has disabled, deactivated or destroyed this system. The steps below pass
// that on to stop the rest of the pass.
bool EventSystem::Running() const { return IsAlive() && isActiveAndEnabled(); }

// ---------------------------------------------------------------------------------------------
// Pointers

EventSystem::PointerState& EventSystem::Pointer(int32_t pointerId) {
    for (PointerState& pointer : pointers_)
        if (pointer.inUse && pointer.data.pointerId == pointerId) return pointer;
    // Reuse a free entry, so its hover list keeps its storage.
    for (PointerState& pointer : pointers_)
        if (!pointer.inUse) {
            // Old press and drag state is wiped here. The entry stays not in use until Track,
            // which needs that to recognise a first sighting.
            pointer.data = PointerEventData{};
            pointer.data.pointerId = pointerId;
            pointer.hovered.clear();
            return pointer;
        }
    PointerState& made = pointers_.emplace_back();
    made.data.pointerId = pointerId;
    return made;
}

void EventSystem::Track(PointerState& pointer, Vector2 position) {
    pointer.seen = true;
    if (!pointer.inUse) {
        pointer.inUse = true;
        // A new pointer has no earlier position, so its first delta is zero instead of a jump from
        // the origin. Later, going from (100, 50) to (103, 54) gives (3, 4).
        pointer.data.delta = Vector2::zero();
    } else {
        pointer.data.delta = position - pointer.data.position;
    }
    pointer.data.position = position;
}

bool EventSystem::Press(PointerState& pointer, GameObject* hit) {
    if (hit && !hit->IsAlive()) hit = nullptr;  // destroyed by its PointerEnter
    PointerEventData& data = pointer.data;
    data.pressStart = data.position;
    data.pressed = true;
    // Stays set until a drag begins or the press ends.
    data.clickPending = true;
    data.dragging = false;
    data.pressHit = Ref<GameObject>(hit);
    data.pressReceiver.Reset();
    data.dragReceiver.Reset();

    // Selection changes before PointerDown is sent. A press with no selectable object under it
    // clears the selection.
    ChangeSelection(FindReceiver(hit, EventTriggerType::Select), data);
    if (!Running()) return false;

    GameObject* pressed = FindReceiver(hit, EventTriggerType::PointerDown);
    // If nothing takes PointerDown, the click receiver holds the press, so an object that handles
    // only clicks can still be clicked.
    data.pressReceiver = Ref<GameObject>(pressed ? pressed : FindReceiver(hit, EventTriggerType::PointerClick));
    // The drag receiver is fixed at the press and keeps getting Drag after the pointer has left
    // it.
    data.dragReceiver = Ref<GameObject>(FindReceiver(hit, EventTriggerType::Drag));
    if (pressed) Send(pressed, EventTriggerType::PointerDown, data);
    if (!Running()) return false;
    if (GameObject* drag = data.dragReceiver.Get()) Send(drag, EventTriggerType::InitializePotentialDrag, data);
    return Running();
}

bool EventSystem::Hover(PointerState& pointer, GameObject* hit) {
    PointerEventData& data = pointer.data;
    if (hit && !hit->IsAlive()) hit = nullptr;
    // A null hit also equals a hovered object that was destroyed. Its parents may still be in the
    // list and are owed a PointerExit, so the shortcut then needs an empty list.
    if (data.hovered.Get() == hit && (hit || pointer.hovered.empty())) return true;
    // The chain is the hit object and all its parents, so a parent counts as hovered while the
    // pointer is over a child.
    chain_.clear();
    for (GameObject* object = hit; object;) {
        chain_.push_back(object);
        const Transform* parent = object->transform()->parent();
        object = parent ? parent->gameObject() : nullptr;
    }
    const auto inChain = [this](const GameObject* object) {
        return std::find(chain_.begin(), chain_.end(), object) != chain_.end();
    };
    for (const Ref<GameObject>& left : pointer.hovered) {
        GameObject* object = left.Get();
        // Going from child A to child B of one panel sends an exit to A and an enter to B. The
        // panel is in both chains and gets neither.
        if (object && !inChain(object)) Send(object, EventTriggerType::PointerExit, data);
        if (!Running()) return false;
    }
    // Those still under the pointer are not entered again.
    const auto wasHovered = [&pointer](const GameObject* object) {
        for (const Ref<GameObject>& old : pointer.hovered)
            if (old.Get() == object) return true;
        return false;
    };
    // Changed after the exits and before the enters, so a PointerEnter handler asking what is
    // hovered gets the new object.
    data.hovered = Ref<GameObject>(hit && hit->IsAlive() ? hit : nullptr);
    for (std::size_t i = 0; i < chain_.size(); ++i) {
        if (!wasHovered(chain_[i])) Send(chain_[i], EventTriggerType::PointerEnter, data);
        if (!Running()) return false;
    }
    // Rebuilt only now, because wasHovered reads the old list during the enters.
    pointer.hovered.clear();
    for (GameObject* object : chain_)
        if (object->IsAlive()) pointer.hovered.emplace_back(object);
    return true;
}

bool EventSystem::Drag(PointerState& pointer) {
    PointerEventData& data = pointer.data;
    if (!data.pressed) return true;
    GameObject* drag = data.dragReceiver.Get();
    if (!drag) return true;
    if (!data.dragging) {
        const float threshold = static_cast<float>(std::max(pixelDragThreshold, 0));
        const float distance = (data.position - data.pressStart).sqrMagnitude();
        // Compares squares: with a threshold of 10, a move of (6, 8) gives 100 and begins the
        // drag. With a threshold of 0 any movement does, but a still pointer never does.
        if (distance <= 0.0f || distance < threshold * threshold) return true;
        data.dragging = true;
        // Once a drag has begun, the release no longer counts as a click.
        data.clickPending = false;
        Send(drag, EventTriggerType::BeginDrag, data);
        if (!Running()) return false;
        // The press belonged to another object than the drag: it is over for that object.
        if (GameObject* pressed = data.pressReceiver.Get(); pressed && pressed != data.dragReceiver.Get()) {
            data.pressReceiver.Reset();
            data.pressHit.Reset();
            Send(pressed, EventTriggerType::PointerUp, data);
            if (!Running()) return false;
        }
    } else if (data.delta.sqrMagnitude() <= 0.0f) {
        // A pointer held still during a drag sends nothing.
        return true;
    }
    // Looked up again because the handlers above may have destroyed the object. The first Drag
    // goes out in the same frame as BeginDrag.
    if (GameObject* live = data.dragReceiver.Get()) Send(live, EventTriggerType::Drag, data);
    return Running();
}

// Ends a press in a fixed order: PointerUp, then a click, or Drop followed by EndDrag. A cancelled
// release leaves out the click and the drop but still sends PointerUp and EndDrag, so receivers
// can close what they began.
bool EventSystem::Release(PointerState& pointer, GameObject* hit, bool cancelled) {
    PointerEventData& data = pointer.data;
    if (!data.pressed) return true;
    data.pressed = false;
    const Ref<GameObject> pressed = data.pressReceiver;
    if (GameObject* live = pressed.Get()) Send(live, EventTriggerType::PointerUp, data);
    if (!Running()) return false;
    // The click needs the object under the pointer to lead to the same receiver as the press.
    // Moving between two children of one button still clicks; releasing elsewhere does not, nor
    // does a receiver destroyed by PointerUp.
    if (!cancelled && data.clickPending && pressed &&
        FindReceiver(hit, EventTriggerType::PointerClick) == pressed.Get())
        Send(pressed.Get(), EventTriggerType::PointerClick, data);
    if (!Running()) return false;
    if (data.dragging) {
        // Drop comes before EndDrag, so the drop target hears of it while the drag is still on.
        if (!cancelled)
            if (GameObject* drop = FindReceiver(hit, EventTriggerType::Drop)) Send(drop, EventTriggerType::Drop, data);
        if (!Running()) return false;
        if (GameObject* drag = data.dragReceiver.Get()) Send(drag, EventTriggerType::EndDrag, data);
        if (!Running()) return false;
    }
    data.dragging = false;
    data.clickPending = false;
    data.pressReceiver.Reset();
    data.pressHit.Reset();
    data.dragReceiver.Reset();
    return true;
}

// Sent while the system itself may be going off (from OnDisable): only its own life is checked.
void EventSystem::Cancel(PointerState& pointer) {
    const Ref<EventSystem> self(this);
    PointerEventData& data = pointer.data;
    if (data.pressed) {
        // Cleared before sending, so a repeated cancel does not end the same press twice.
        data.pressed = false;
        if (GameObject* pressed = data.pressReceiver.Get()) Send(pressed, EventTriggerType::PointerUp, data);
        if (!self) return;
        if (data.dragging)
            if (GameObject* drag = data.dragReceiver.Get()) Send(drag, EventTriggerType::EndDrag, data);
        if (!self) return;
    }
    // Reset before the exits, so a handler that asks finds the pointer over nothing.
    data.hovered.Reset();
    for (const Ref<GameObject>& left : pointer.hovered) {
        if (GameObject* object = left.Get()) Send(object, EventTriggerType::PointerExit, data);
        if (!self) return;
    }
    pointer.hovered.clear();
    // Frees the entry; Pointer wipes the remaining data when it is used again.
    pointer.inUse = false;
}

void EventSystem::CancelAll() {
    const Ref<EventSystem> self(this);
    for (std::size_t i = 0; i < pointers_.size() && self; ++i)
        if (pointers_[i].inUse) Cancel(pointers_[i]);
}

// ---------------------------------------------------------------------------------------------
// The pass

void EventSystem::Process(UiSystem& ui, const InputSystem& input) {
    // Track sets the mark again for each pointer found in this pass, so those left unmarked have
    // vanished from the input.
    for (PointerState& pointer : pointers_) pointer.seen = false;
    ProcessMouse(ui, input);
    if (!Running()) return;
    ProcessTouches(ui, input);
    if (!Running()) return;
    // A touch whose end this system did not see (it was off then) is cancelled.
    for (std::size_t i = 0; i < pointers_.size(); ++i)
        if (pointers_[i].inUse && !pointers_[i].seen &&
            pointers_[i].data.pointerId != PointerEventData::kMousePointerId) {
            Cancel(pointers_[i]);
            if (!Running()) return;
        }
    // Comes last, so an object selected in this pass gets its first UpdateSelected in the same
    // pass.
    if (GameObject* selected = selected_.Get()) Send(selected, EventTriggerType::UpdateSelected, kCodeSelection);
}

void EventSystem::ProcessMouse(UiSystem& ui, const InputSystem& input) {
    PointerState& mouse = Pointer(PointerEventData::kMousePointerId);
    const Vector3 position = input.mousePosition();
    Track(mouse, Vector2(position.x, position.y));
    GameObject* hit = ui.Raycast(mouse.data.position);
    const bool down = input.GetMouseButtonDown(0);
    const bool up = input.GetMouseButtonUp(0);
    // Down and up in one frame with the button held means it was released and then pressed.
    const bool releasedFirst = down && up && input.GetMouseButton(0);
    // The old press is finished before hover and the new press, because Press overwrites the
    // receivers that Release needs.
    if (releasedFirst && !Release(mouse, hit, false)) return;
    // Hover goes first, so an object gets PointerEnter before PointerDown.
    if (!Hover(mouse, hit)) return;
    if (down && !Press(mouse, hit)) return;
    if (!Drag(mouse)) return;
    // A quick click with down and up in one frame and the button no longer held gets here after
    // Press, so it is pressed and released in one pass.
    if (up && !releasedFirst) Release(mouse, hit, false);
}

void EventSystem::ProcessTouches(UiSystem& ui, const InputSystem& input) {
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch touch = input.GetTouch(i);
        // A finger with the mouse's id would share the mouse's entry and mix the two states.
        if (touch.fingerId == PointerEventData::kMousePointerId) continue;
        PointerState* pointer = &Pointer(touch.fingerId);
        if (touch.phase == TouchPhase::Began && pointer->data.pressed) {
            // The finger began again without this system seeing it end.
            Cancel(*pointer);
            if (!Running()) return;
            // Cancel freed the entry, so it is fetched again with its old state wiped.
            pointer = &Pointer(touch.fingerId);
        }
        Track(*pointer, touch.position);
        GameObject* hit = ui.Raycast(touch.position);
        if (!Hover(*pointer, hit)) return;
        // Hover has just run for the new position, so a finger also enters an object before
        // pressing it.
        if (touch.phase == TouchPhase::Began && !Press(*pointer, hit)) return;
        if (!Drag(*pointer)) return;
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            if (!Release(*pointer, hit, touch.phase == TouchPhase::Canceled)) return;
            // A lifted finger is no longer over anything, so everything it hovered gets
            // PointerExit. The mouse keeps its hover after a release.
            if (!Hover(*pointer, nullptr)) return;
            // Keeps the cleanup in Process from cancelling a touch that ended normally.
            pointer->inUse = false;
        }
    }
}

}  // namespace engine
