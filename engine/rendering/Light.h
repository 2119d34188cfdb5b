#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/reflection/EnumInfo.h"

namespace engine {

class Reflector;

// Directional: a sun, shining along its object's forward (+Z), on every surface that faces it.
// Ambient: an even light on every surface, whatever way it faces.
QUORVEL_ENUM(LightType, Directional = 0, Ambient = 1);

// A light of the scene. Meshes are shaded by the ambient lights' sum plus the first directional
// light (in the order the lights woke), each with its colour times its intensity; a scene with no
// enabled light on an active object keeps the backend's own default light.
class Light : public Behaviour {
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;

    // Enabled lights on active objects, in the order they woke.
    static void ActiveLights(std::vector<Light*>& out);

    void CollectWarnings(std::vector<std::string>& warnings) const override;
    void Reflect(Reflector& r);
    void Awake() override;
};

}  // namespace engine
