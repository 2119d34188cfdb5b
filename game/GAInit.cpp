/*
 * Gets the world's analytics system, creating it if absent, and initializes it.
 */
#include "game/GAInit.h"

#include "engine/analytics/Analytics.h"
#include "engine/core/World.h"

void GAInit::Start() { engine::World::Current().GetOrAddSystem<engine::analytics::Analytics>().Initialize(); }

void GAInit::Reflect(engine::Reflector&) {}
