#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflection/Reflector.h"

namespace QuorvelGameKit {

// Quits the application when an editor-wired event (a button) calls _Quite.
class Quite : public engine::Behaviour {
public:
    // The app loop stops after this frame; the world then ends, and the game's data pack is
    // saved as it goes.
    void _Quite();

    void Reflect(engine::Reflector& r);
};

}  // namespace QuorvelGameKit
