#include "engine/rendering/Renderer.h"

#include "engine/core/World.h"
#include "engine/rendering/VisibilitySystem.h"

namespace engine {

void Renderer::Awake() { VisibilitySystem::Of(World::Current()).Add(this); }

}  // namespace engine
