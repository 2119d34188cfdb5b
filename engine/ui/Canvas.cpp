/*
 * Enters the canvas in the world's UiSystem while it is enabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/World.h"
#include "engine/reflection/Reflector.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::Reflect(Reflector& r) { r.Field("sortingOrder", sortingOrder); }

void Canvas::OnEnable() { World::Current().GetOrAddSystem<UiSystem>().Add(this); }

void Canvas::OnDisable() {
    // Looks the system up without adding one, so disabling never creates it.
    if (UiSystem* system = World::Current().GetSystem<UiSystem>()) system->Remove(this);
}

}  // namespace engine
