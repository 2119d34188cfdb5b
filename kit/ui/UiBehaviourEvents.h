#pragma once

#include "engine/core/Action.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Reflector.h"
#include "engine/ui/PointerEventData.h"

namespace QuorvelGameKit {

// Turns the event system's pointer events on its own UI object into plain callbacks, and adds a
// per-frame drag step: while a drag is in progress, DragAction gets the mouse movement since the
// previous frame (zero when the mouse held still), once per frame whatever the event system sent.
//
// It listens through the object's EventTrigger, to which it appends its entries before its first
// frame; an object without one gets one then.
class UiBehaviourEvents : public engine::Behaviour {
public:
    engine::Action<> PointerDownAction;
    engine::Action<> BeginDragAction;
    engine::Action<engine::Vector3> DragAction;
    engine::Action<> EndDragAction;
    engine::Action<> PointerUpAction;
    engine::Action<> PointerExitAction;

    engine::Vector3 _deltaMousePos;
    bool _isDragBegin = false;

    void Reflect(engine::Reflector& r);

    void Start() override;
    void Update() override;

private:
    void PointerDown(const engine::PointerEventData& data);
    void BeginDrag(const engine::PointerEventData& data);
    void EndDrag(const engine::PointerEventData& data);
    void PointerUp(const engine::PointerEventData& data);
    void PointerExit(const engine::PointerEventData& data);
};

}  // namespace QuorvelGameKit
