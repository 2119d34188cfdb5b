#include "engine/rendering/Sprite.h"

#include "engine/core/World.h"
#include "engine/reflection/Reflector.h"

namespace engine {

Sprite* Sprite::Create(Texture2D* texture, Rect rect, Vector2 pivot, float pixelsPerUnit) {
    Sprite* sprite = CreateInstance<Sprite>();
    sprite->texture_ = texture;
    sprite->rect_ = rect;
    sprite->pivot_ = pivot;
    sprite->pixelsPerUnit_ = pixelsPerUnit;
    if (texture) sprite->name(texture->name());
    return sprite;
}

Rect Sprite::textureRect() const {
    if (rect_.width > 0.0f && rect_.height > 0.0f) return rect_;
    if (const Texture2D* image = texture_.Get())
        return {0.0f, 0.0f, static_cast<float>(image->width()), static_cast<float>(image->height())};
    return {};
}

Vector2 Sprite::size() const {
    if (!(pixelsPerUnit_ > 0.0f)) return Vector2::zero();
    const Rect drawn = textureRect();
    return {drawn.width / pixelsPerUnit_, drawn.height / pixelsPerUnit_};
}

Vector2 Sprite::offset() const {
    const Vector2 extent = size();
    return {-pivot_.x * extent.x, -pivot_.y * extent.y};
}

void Sprite::Reflect(Reflector& r) {
    r.Field("texture", texture_);
    r.Field("rect", rect_);
    r.Field("pivot", pivot_);
    r.Field("pixelsPerUnit", pixelsPerUnit_);
}

}  // namespace engine
