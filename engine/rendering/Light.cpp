/*
 * Registers lights with the world's VisibilitySystem as they wake and lists the active ones from
 * it.
 */
#include "engine/rendering/Light.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/reflection/Reflector.h"
#include "engine/rendering/VisibilitySystem.h"

namespace engine {

void Light::ActiveLights(std::vector<Light*>& out) {
    // Cleared first, so a reused vector holds no lights of an earlier call when there is no world
    // or system.
    out.clear();
    if (World* world = World::CurrentOrNull())
        if (const VisibilitySystem* system = world->GetSystem<VisibilitySystem>()) system->ActiveLights(out);
}

void Light::CollectWarnings(std::vector<std::string>& warnings) const {
    // NaN needs the isfinite test, since it compares false with 0.
    if (!std::isfinite(intensity) || intensity < 0.0f)
        warnings.push_back("intensity must be a number of at least 0: the light is taken as off");
}

void Light::Reflect(Reflector& r) {
    r.Field("type", type);
    r.Field("color", color);
    r.Field("intensity", intensity);
}

void Light::Awake() { World::Current().GetOrAddSystem<VisibilitySystem>().Add(this); }

}  // namespace engine
