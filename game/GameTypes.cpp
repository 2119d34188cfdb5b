#include "game/GameTypes.h"

#include "engine/reflection/TypeRegistry.h"

void RegisterGameTypes(engine::TypeRegistry&) {}
