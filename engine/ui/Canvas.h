#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"

namespace engine {

class Reflector;

// The root of a screen overlay: every graphic below it is drawn over the scene, at a screen
// rectangle given by its world position in pixels from the bottom-left corner (see Graphic).
// Keep the canvas object itself at the origin with unit scale, so that local positions of its
// children are screen pixels too; scaling it scales all of its UI.
//
// Canvases draw in order of `sortingOrder` (lower first, equal ones in the order they were
// enabled); a canvas inside another one draws as part of the outer one, and its sortingOrder is
// not used. Disabling a canvas hides everything below it.
class Canvas : public Behaviour {
public:
    int32_t sortingOrder = 0;

    void Reflect(Reflector& r);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
