#include "game/GAInit.h"

#include "engine/analytics/Analytics.h"

void GAInit::Start() { engine::analytics::Analytics::Current().Initialize(); }

void GAInit::Reflect(engine::Reflector&) {}
