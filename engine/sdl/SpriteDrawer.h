#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Camera;
class GeometryBatch;
class SpriteRenderer;
class TextureCache;

// Draws sprite renderers as textured quads through one camera, in the order given (the
// visibility system's draw order: sorting layer, order in layer, then wake order). Each quad
// lies in its object's XY plane, mirrored by flipX / flipY and tinted by the renderer's colour;
// both sides are drawn.
class SpriteDrawer {
public:
    explicit SpriteDrawer(TextureCache& textures) : textures_(textures) {}

    void Draw(const Camera& camera, const std::vector<SpriteRenderer*>& sprites, float width, float height,
              GeometryBatch& batch);

    std::size_t drawnSprites() const { return drawnSprites_; }

private:
    TextureCache& textures_;
    std::size_t drawnSprites_ = 0;
};

}  // namespace engine
