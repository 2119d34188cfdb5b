#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "kit/combat/MaterialFlash.h"
#include "kit/events/CommenEvents.h"
#include "kit/timing/Wait.h"

namespace QuorvelGameKit {

// A 0.1 s hit flash on skinned renderers at every moment its event flags choose (or at each
// HitEffect call): `_hitMaterial` at once, and each renderer's own material back when the timer
// runs out. A new flash during one runs its full time again. Deactivating or destroying the
// component ends a flash at once, with the materials given back.
class MeshHitEffectAdvance : public CommenEvents {
public:
    engine::Ref<engine::Material> _hitMaterial;
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> _Meshes;
    engine::Ref<engine::Material> _originalMaterial;  // the first renderer's, at creation

    void AfterAwake() override;
    void OnDisable() override;
    void OnDestroy() override;

    void HitEffect();

    void CollectWarnings(std::vector<std::string>& warnings) const override;
    void Reflect(engine::Reflector& r);

private:
    void EndFlash();
    void DropTimer();

    MaterialFlash flash_;
    std::optional<Wait> timer_;
};

}  // namespace QuorvelGameKit
