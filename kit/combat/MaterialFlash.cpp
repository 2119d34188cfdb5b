/*
 * Keeps one record per renderer of the material to give back, written when a flash is shown and
 * read when it ends. Records outlive the flash, so a later one finds and refreshes them.
 */
#include "kit/combat/MaterialFlash.h"

#include <algorithm>

namespace QuorvelGameKit {

void MaterialFlash::DropGone() {
    std::erase_if(taken_, [](const Taken& taken) { return !taken.renderer.IsLive(); });
}

void MaterialFlash::ShowOn(engine::MaterialRenderer& renderer, engine::Material* hit, engine::Material* fallback) {
    auto found = std::find_if(taken_.begin(), taken_.end(),
                              [&renderer](const Taken& taken) { return taken.renderer.Get() == &renderer; });
    engine::Material* shown = renderer.sharedMaterial();
    // A renderer showing A is recorded with A; if a second flash comes while H is still on it, H
    // is not taken for its own material and the record keeps A.
    if (found == taken_.end())
        found = taken_.insert(taken_.end(), Taken{&renderer, shown != hit ? shown : fallback, hit});
    else if (shown != hit)
        found->material = shown;
    found->hit = hit;
    renderer.sharedMaterial(hit);
}

void MaterialFlash::Restore() {
    if (!showing_) return;
    showing_ = false;
    for (Taken& taken : taken_) {
        engine::MaterialRenderer* renderer = taken.renderer.Get();
        if (renderer && renderer->sharedMaterial() == taken.hit.Get()) renderer->sharedMaterial(taken.material.Get());
    }
}

}  // namespace QuorvelGameKit
