/*
 * Passes text from wired events to the engine's log as info messages.
 */
#include "kit/logic/Log.h"

#include "engine/core/Log.h"

namespace QuorvelGameKit {

void Log::Reflect(engine::Reflector& r) { r.Method("_Print", &Log::_Print); }

void Log::_Print(std::string _text) { engine::Log::Info(std::string_view(_text)); }

}  // namespace QuorvelGameKit
