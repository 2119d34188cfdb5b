/*
 * Keeps handles to cameras, lights and renderers, and on each OnVisibility pass compares what the
 * active cameras see with the answer stored on each renderer. The pass takes the view planes
 * first, then walks the renderers, and a changed answer goes through Notify to the object's
 * components. The query methods filter the same lists themselves, skipping dead and inactive
 * entries, so they do not depend on a pass having run.
 */
#include "engine/rendering/VisibilitySystem.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/ProjectSettings.h"

namespace engine {

void VisibilitySystem::Add(Camera* camera) { cameras_.emplace_back(camera); }

void VisibilitySystem::Add(Light* light) { lights_.emplace_back(light); }

void VisibilitySystem::ActiveLights(std::vector<Light*>& out) const {
    out.clear();
    for (const Ref<Light>& ref : lights_)
        if (Light* light = ref.Get(); light && light->isActiveAndEnabled()) out.push_back(light);
}

void VisibilitySystem::Add(Renderer* renderer) {
    renderers_.emplace_back(renderer);
    if (auto* sprite = dynamic_cast<SpriteRenderer*>(renderer)) sprites_.emplace_back(sprite);
}

void VisibilitySystem::SpritesInDrawOrder(std::vector<SpriteRenderer*>& out) const {
    // Built once and used when the world has no asset database, so sorting layers still resolve to
    // an index.
    static const ProjectSettings defaults;
    const AssetDatabase* assets = World::FindSystem<AssetDatabase>();
    const ProjectSettings& settings = assets ? assets->settings() : defaults;
    spriteKeys_.clear();
    // The position in the list serves as the join index. Dropping dead entries shifts the numbers
    // but keeps the survivors in order, so ties still sort the same way.
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        SpriteRenderer* renderer = sprites_[i].Get();
        if (renderer == nullptr || !renderer->isActiveAndEnabled() || !renderer->HasGeometry()) continue;
        spriteKeys_.push_back(
            {renderer, settings.SortingLayerIndex(renderer->sortingLayerName), renderer->sortingOrder, i});
    }
    // The join index settles ties, so an unstable sort (which needs no scratch memory) keeps
    // equal sprites in join order.
    std::sort(spriteKeys_.begin(), spriteKeys_.end(), [](const SpriteKey& a, const SpriteKey& b) {
        // Layer outranks order: layer 0 with order 5 draws before layer 1 with order -3.
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.joined < b.joined;
    });
    out.clear();
    for (const SpriteKey& key : spriteKeys_) out.push_back(key.renderer);
}

void VisibilitySystem::ActiveCameras(std::vector<Camera*>& out) const {
    out.clear();
    for (const Ref<Camera>& ref : cameras_)
        if (Camera* camera = ref.Get(); camera && camera->isActiveAndEnabled()) out.push_back(camera);
}

Camera* VisibilitySystem::MainCamera() const {
    // With several tagged cameras active, the one that joined first wins.
    for (const Ref<Camera>& ref : cameras_)
        if (Camera* camera = ref.Get(); camera && camera->isActiveAndEnabled() && camera->CompareTag("MainCamera"))
            return camera;
    return nullptr;
}

template <typename T>
void VisibilitySystem::DropDead(std::vector<Ref<T>>& list) {
    std::erase_if(list, [](const Ref<T>& ref) { return !ref.IsLive(); });
}

bool VisibilitySystem::IsSeen(const Renderer& renderer) const {
    // isActiveAndEnabled, spelled out so that it inlines into the loop.
    if (!renderer.enabled() || !renderer.gameObject()->activeInHierarchy() || !renderer.RefreshWorldBox()) return false;
    const Bounds& box = renderer.box_.world;
    // With no active camera the list is empty and the answer is false, so renderers that were
    // visible become invisible.
    return std::any_of(cameraPlanes_.begin(), cameraPlanes_.end(),
                       [&box](const std::array<Vector4, 6>& planes) { return Camera::BoxMeetsPlanes(planes, box); });
}

void VisibilitySystem::Notify(Renderer& renderer, bool visible) {
    const Moment moment = visible ? Moment::OnBecameVisible : Moment::OnBecameInvisible;
    // A handler may add or destroy components of the object, so the recipients are fixed first.
    GameObject* object = renderer.gameObject();
    recipients_.clear();
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
        Component* component = object->ComponentAt(i);
        if (component->IsAlive() && component->HasMoment(moment)) recipients_.emplace_back(component);
    }
    for (std::size_t i = 0; i < recipients_.size(); ++i) {
        Component* component = recipients_[i].Get();
        // Null when an earlier handler in this loop destroyed the component.
        if (component == nullptr) continue;
        if (visible)
            component->OnBecameVisible();
        else
            component->OnBecameInvisible();
    }
}

void VisibilitySystem::OnVisibility() {
    DropDead(cameras_);
    DropDead(sprites_);
    ActiveCameras(activeCameras_);
    cameraPlanes_.clear();
    // Stored as plain values, so the tests below do not touch a camera again, even if a handler
    // destroys it.
    for (const Camera* camera : activeCameras_) cameraPlanes_.push_back(camera->FrustumPlanes());
    // By index: a handler may wake new renderers, which join the end of the list. The entries of
    // destroyed renderers are dropped after the pass, which saves a second lookup of every handle.
    bool anyDead = false;
    for (std::size_t i = 0; i < renderers_.size(); ++i) {
        Renderer* renderer = renderers_[i].Get();
        if (renderer == nullptr) {
            anyDead = true;
            continue;
        }
        const bool seen = IsSeen(*renderer);
        if (seen == renderer->visible_) continue;
        // Stored before the handlers run, since one of them may destroy this renderer; it is not
        // touched after Notify.
        renderer->visible_ = seen;
        Notify(*renderer, seen);
    }
    if (anyDead) DropDead(renderers_);
}

}  // namespace engine
