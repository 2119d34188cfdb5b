/*
 * Offers _Quite by name to the reflector and forwards it to the application.
 */
#include "game/Quite.h"

#include "engine/core/Application.h"

namespace QuorvelGameKit {

void Quite::_Quite() { engine::Application::Quit(); }

void Quite::Reflect(engine::Reflector& r) { r.Method("_Quite", &Quite::_Quite); }

}  // namespace QuorvelGameKit
