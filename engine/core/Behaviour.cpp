/*
 * Passes enable changes to the current world and combines the component's flag with its object's
 * state.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void Behaviour::enabled(bool value) { World::Current().SetComponentEnabled(this, value); }

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject()->activeInHierarchy(); }

}  // namespace engine
