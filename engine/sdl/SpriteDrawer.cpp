#include "engine/sdl/SpriteDrawer.h"

#include "engine/core/Transform.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Sprite.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/sdl/GeometryBatch.h"
#include "engine/sdl/TextureCache.h"
#include "engine/sdl/TriangleClipper.h"

namespace engine {

void SpriteDrawer::Draw(const Camera& camera, const std::vector<SpriteRenderer*>& sprites, float width, float height,
                        GeometryBatch& batch) {
    drawnSprites_ = 0;
    const Matrix4x4 worldToClip = camera.projectionMatrix() * camera.worldToCameraMatrix();
    const TriangleClipper clipper(width, height);
    for (const SpriteRenderer* renderer : sprites) {
        const Sprite* sprite = renderer->sprite.Get();
        const Texture2D* image = sprite ? sprite->texture() : nullptr;
        if (!image) continue;
        SDL_Texture* texture = textures_.Get(*image);

        Vector2 min, max;
        renderer->LocalRect(min, max);
        const Rect source = sprite->textureRect();
        const float textureWidth = static_cast<float>(image->width());
        const float textureHeight = static_cast<float>(image->height());
        float uLeft = source.xMin() / textureWidth, uRight = source.xMax() / textureWidth;
        float vBottom = source.yMin() / textureHeight, vTop = source.yMax() / textureHeight;
        // LocalRect already mirrored the corners; the picture follows them.
        if (renderer->flipX) std::swap(uLeft, uRight);
        if (renderer->flipY) std::swap(vBottom, vTop);

        const Matrix4x4 localToClip = worldToClip * renderer->transform()->localToWorldMatrix();
        const Color tint = renderer->color;
        // Top-left, top-right, bottom-right, bottom-left: split along the same diagonal as UI quads,
        // an order SDL's software renderer recognises as a rectangle when the sprite faces the
        // camera squarely, so it copies the texels exactly instead of running its triangle filler.
        const ClipVertex corners[4] = {
            {localToClip * Vector4(min.x, max.y, 0.0f, 1.0f), tint, {uLeft, vTop}},
            {localToClip * Vector4(max.x, max.y, 0.0f, 1.0f), tint, {uRight, vTop}},
            {localToClip * Vector4(max.x, min.y, 0.0f, 1.0f), tint, {uRight, vBottom}},
            {localToClip * Vector4(min.x, min.y, 0.0f, 1.0f), tint, {uLeft, vBottom}},
        };
        BatchVertex* out = batch.Append(texture, 2 * TriangleClipper::kMaxVertices);
        const int first = clipper.Clip(corners[0], corners[1], corners[2], FaceCulling::None, out);
        const int second = clipper.Clip(corners[0], corners[2], corners[3], FaceCulling::None, out + first);
        batch.Shrink(static_cast<std::size_t>(2 * TriangleClipper::kMaxVertices - first - second));
        if (first + second > 0) ++drawnSprites_;
    }
}

}  // namespace engine
