#include "game/InputButtonEvents.h"

#include "engine/input/Input.h"

// A press and release within one frame raises both, down first.
void InputButtonEvents::Update() {
    if (engine::Input::GetButtonDown(_ButtonName)) _OnButtonDown.InvokeIfSet();
    if (engine::Input::GetButtonUp(_ButtonName)) _OnButtonUp.InvokeIfSet();
}

void InputButtonEvents::Reflect(engine::Reflector& r) {
    r.Field("_ButtonName", _ButtonName);
    r.Field("_OnButtonDown", _OnButtonDown);
    r.Field("_OnButtonUp", _OnButtonUp);
}
