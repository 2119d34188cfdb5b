#include "game/Quite.h"

#include "engine/rendering/Application.h"

namespace QuorvelGameKit {

void Quite::_Quite() { engine::Application::Quit(); }

void Quite::Reflect(engine::Reflector& r) { r.Method("_Quite", &Quite::_Quite); }

}  // namespace QuorvelGameKit
