#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventTriggerType.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class InputSystem;
class Reflector;
class UiSystem;

// Sends pointer events to UI objects and keeps the selected object. The world's UI system runs
// it at the start of every frame, right after the input of the frame is applied, so a press is
// handled before any component's Start or Update of that frame.
//
// Pointers: the left mouse button (id -1) and every touch (its finger id). Each frame, for each
// pointer: hit-test the raycast targets front to back at its position (see UiSystem), then
//   - PointerExit to the objects the pointer left and PointerEnter to those it came over (the
//     hit object and its ancestors count as under the pointer).
//   - on a press: PointerDown to the first object, walking up from the hit, that receives it
//     (or, failing that, that receives PointerClick); that object is the pressed object. Before
//     it, the selection moves to the first object up from the hit that accepts selection (an
//     event trigger, an interactable selectable): a press on anything else, or on nothing,
//     clears it. InitializePotentialDrag goes to the first object that receives drags.
//   - while pressed: once the pointer is pixelDragThreshold pixels or more from where the press
//     began (and has moved at all), BeginDrag to the drag receiver, and from then on Drag in
//     every frame it moves. A drag ends the press's chance of a click.
//   - on a release: PointerUp to the pressed object; PointerClick to it when the click
//     receiver under the pointer is that same object and no drag began; when dragging, Drop to
//     the object under the pointer and EndDrag to the drag receiver. A touch then leaves: exits
//     go to everything it was over.
// A mouse press and release within one frame is a click; a drag can begin and end within one
// frame (BeginDrag, PointerUp, EndDrag). A cancelled touch is released without click or drop.
// The selected object gets UpdateSelected at the end of each pass.
class EventSystem : public Behaviour {
public:
    int32_t pixelDragThreshold = 10;

    // The world's running event system. When the world has none at all, one is made on an object
    // "EventSystem"; nullptr when every one there is disabled or inactive.
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    // Deselect to the old object, then Select to the new one (nullptr clears). A change asked
    // for while one is being sent is refused with a warning.
    void SetSelectedGameObject(GameObject* selected);
    bool alreadySelecting() const { return selecting_; }

    // Whether the mouse is over a raycast target, as of this frame's pass.
    bool IsPointerOverGameObject() const { return IsPointerOverGameObject(PointerEventData::kMousePointerId); }
    // Whether the pointer (-1 the mouse, else a finger id) is over a raycast target, as of this
    // frame's pass. A finger in its last frame (ended or cancelled) has left and answers false.
    bool IsPointerOverGameObject(int32_t pointerId) const;
    // This frame's data of a pointer, or nullptr when the pointer is not in use.
    const PointerEventData* GetPointer(int32_t pointerId) const;

    void Reflect(Reflector& r);

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class UiSystem;

    struct PointerState {
        PointerEventData data;
        // The object under the pointer and its ancestors, deepest first.
        std::vector<Ref<GameObject>> hovered;
        bool inUse = false;
        bool seen = false;
    };

    void Process(UiSystem& ui, const InputSystem& input);
    void ProcessMouse(UiSystem& ui, const InputSystem& input);
    void ProcessTouches(UiSystem& ui, const InputSystem& input);
    // False when the pass must stop: something this pass sent disabled or destroyed the system.
    bool Running() const;

    PointerState& Pointer(int32_t pointerId);
    void Track(PointerState& pointer, Vector2 position);
    bool Press(PointerState& pointer, GameObject* hit);
    bool Hover(PointerState& pointer, GameObject* hit);
    bool Drag(PointerState& pointer);
    bool Release(PointerState& pointer, GameObject* hit, bool cancelled);
    // Releases without a click and leaves; for pointers that vanish.
    void Cancel(PointerState& pointer);
    void CancelAll();

    void ChangeSelection(GameObject* selected, const PointerEventData& data);
    static GameObject* FindReceiver(GameObject* start, EventTriggerType type);
    static void Send(GameObject* target, EventTriggerType type, const PointerEventData& data);

    std::vector<PointerState> pointers_;
    std::vector<GameObject*> chain_;
    Ref<GameObject> selected_;
    bool selecting_ = false;
    bool registered_ = false;
};

}  // namespace engine
