#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/mesh/Bounds.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Sprite.h"

namespace engine {

class Reflector;

// Draws a sprite as a flat rectangle in its object's XY plane, tinted by `color`. Sprites
// draw after one another by sorting layer (the project's "sortingLayers" order), then by
// `sortingOrder`, then in the order their renderers woke (VisibilitySystem::SpritesInDrawOrder).
// flipX / flipY mirror the picture around the pivot.
class SpriteRenderer : public Renderer {
public:
    Ref<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    std::string sortingLayerName = "Default";
    int32_t sortingOrder = 0;

    // The drawn rectangle in the object's own space (z = 0), mirrored by the flips.
    void LocalRect(Vector2& min, Vector2& max) const;

    void Reflect(Reflector& r);

protected:
    // The sprite and the flips; a sprite's rect, pivot and pixels per unit stay as they were
    // made, and one drawing its whole texture shrinks to nothing once the texture is destroyed.
    Geometry CurrentGeometry() const override;
    // The drawn rectangle, with no depth.
    Bounds LocalBounds() const override;
};

}  // namespace engine
