#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"

// A keyboard twin of an on-screen press-and-hold control: raises `_OnButtonDown` in the frame
// the named input button goes down and `_OnButtonUp` in the frame it goes up, so the level
// scene wires the same calls to a key (Space, through the "Jump" button) as to its drive button.
class InputButtonEvents : public engine::Behaviour {
public:
    std::string _ButtonName = "Jump";
    engine::Event<> _OnButtonDown;
    engine::Event<> _OnButtonUp;

    void Update() override;

    void Reflect(engine::Reflector& r);
};
