#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflection/Reflector.h"

// The lost level, for editor-wired events: the kill zone below each track calls _ShowGameOver
// when the scooter falls into it. The scooter is stopped (as at the finish) and the game-over
// window asked for, which shows in the window manager's next frame. A level whose finish has
// been reached stays finished: once the level-finish window is asked for, the call does nothing.
// Without a window manager it does nothing either.
class GameOverActions : public engine::Behaviour {
public:
    void _ShowGameOver();

    void Reflect(engine::Reflector& r);
};
