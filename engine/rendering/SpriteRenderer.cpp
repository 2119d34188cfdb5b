#include "engine/rendering/SpriteRenderer.h"

#include <utility>

#include "engine/core/Transform.h"
#include "engine/reflection/Reflector.h"

namespace engine {

void SpriteRenderer::LocalRect(Vector2& min, Vector2& max) const {
    const Sprite* drawn = sprite.Get();
    if (drawn == nullptr) {
        min = max = Vector2::zero();
        return;
    }
    min = drawn->offset();
    max = min + drawn->size();
    // A flip mirrors the picture through the object's origin, where the pivot sits.
    if (flipX) {
        min.x = -min.x;
        max.x = -max.x;
        std::swap(min.x, max.x);
    }
    if (flipY) {
        min.y = -min.y;
        max.y = -max.y;
        std::swap(min.y, max.y);
    }
}

Bounds SpriteRenderer::bounds() const {
    Vector2 min;
    Vector2 max;
    LocalRect(min, max);
    return ToWorld(transform()->localToWorldMatrix(), Bounds{{min.x, min.y, 0.0f}, {max.x, max.y, 0.0f}});
}

void SpriteRenderer::Reflect(Reflector& r) {
    r.Field("sprite", sprite);
    r.Field("color", color);
    r.Field("flipX", flipX);
    r.Field("flipY", flipY);
    r.Field("sortingLayerName", sortingLayerName);
    r.Field("sortingOrder", sortingOrder);
}

}  // namespace engine
