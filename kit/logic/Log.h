#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/reflection/Reflector.h"

namespace QuorvelGameKit {

// Writes texts to the engine's log for editor-wired events: _Print("Door open") logs the line
// "Door open" as an ordinary (info) message, exactly as given.
class Log : public engine::Behaviour {
public:
    void Reflect(engine::Reflector& r);

    void _Print(std::string _text);
};

}  // namespace QuorvelGameKit
