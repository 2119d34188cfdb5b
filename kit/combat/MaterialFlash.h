#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MaterialRenderer.h"

namespace QuorvelGameKit {

// The material swap behind the hit flashes: shows one material in the first slot of each listed
// renderer and later gives each renderer back the material it showed before, so renderers that
// differ keep their own. Materials are swapped by handle and never edited, so no other user of a
// material sees a flash. Renderers are held by handle: one destroyed meanwhile is skipped.
//
// What a renderer showed is taken at every flash, unless it already shows the hit material
// (another flash is on it), in which case what was taken for it before stands, or for a renderer
// never seen, the fallback. Putting back is done only where the hit material is still shown, so
// a material another component put there during the flash stays.
class MaterialFlash {
public:
    template <typename R>
    void Show(const std::vector<engine::Ref<R>>& renderers, engine::Material* hit, engine::Material* fallback) {
        DropGone();
        for (const engine::Ref<R>& renderer : renderers)
            if (R* live = renderer.Get()) ShowOn(*live, hit, fallback);
        showing_ = true;
    }
    // Gives every renderer of the last flash its material back; nothing when no flash shows.
    void Restore();
    bool IsShowing() const { return showing_; }

private:
    struct Taken {
        engine::Ref<engine::MaterialRenderer> renderer;
        engine::Ref<engine::Material> material;
        engine::Ref<engine::Material> hit;
    };

    void DropGone();
    void ShowOn(engine::MaterialRenderer& renderer, engine::Material* hit, engine::Material* fallback);

    std::vector<Taken> taken_;
    bool showing_ = false;
};

}  // namespace QuorvelGameKit
