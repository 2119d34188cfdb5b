/*
 * Works out the flat rectangle a sprite covers around its pivot, from the sprite's own offset and
 * size. LocalBounds wraps it at z = 0, and CurrentGeometry packs what can change it into a small
 * key. A dead sprite gives a zero rectangle and an empty key.
 */
#include "engine/rendering/SpriteRenderer.h"

#include <utility>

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
        // Negating reverses the order: a span of -0.2 to 0.8 becomes 0.2 to -0.8, and the swap
        // makes it -0.8 to 0.2.
        std::swap(min.x, max.x);
    }
    if (flipY) {
        min.y = -min.y;
        max.y = -max.y;
        std::swap(min.y, max.y);
    }
}

Renderer::Geometry SpriteRenderer::CurrentGeometry() const {
    const Sprite* drawn = sprite.Get();
    if (drawn == nullptr) return {};
    const Rect rect = drawn->rect();
    const bool ownRect = rect.width > 0.0f && rect.height > 0.0f;
    const bool hasTexture = ownRect || drawn->texture() != nullptr;
    // The third bit falls when a whole-texture sprite loses its texture, so the key changes along
    // with the size.
    const uint32_t shape = (flipX ? 1u : 0u) | (flipY ? 2u : 0u) | (hasTexture ? 4u : 0u);
    return {drawn->GetInstanceID(), shape};
}

Bounds SpriteRenderer::LocalBounds() const {
    Vector2 min;
    Vector2 max;
    LocalRect(min, max);
    return {{min.x, min.y, 0.0f}, {max.x, max.y, 0.0f}};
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
