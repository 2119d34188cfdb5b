#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "kit/combat/MaterialFlash.h"
#include "kit/variables/FloatReference.h"

namespace QuorvelGameKit {

// A hit flash on mesh renderers: HitEffect shows `_hitMaterial` on every listed renderer from the
// next frame for `_Interval` seconds of frame time, then gives each renderer back the material it
// showed before. A new HitEffect during a flash starts it again. Deactivating or destroying the
// component ends a flash at once, with the materials given back.
class MeshHitEffect : public engine::Behaviour {
public:
    FloatReference _Interval;  // s
    engine::Ref<engine::Material> _hitMaterial;
    std::vector<engine::Ref<engine::MeshRenderer>> _Meshes;
    engine::Ref<engine::Material> _originalMaterial;  // the first renderer's, at creation
    bool _start = false;
    float _tang = 0.0f;  // s of the flash shown so far

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    void HitEffect();

private:
    void EndFlash();

    MaterialFlash flash_;
};

}  // namespace QuorvelGameKit
