/*
 * Describes a part of a texture as a sprite: its pixel rectangle, its size and offset in world
 * units, and its borders. Size and offset both derive from textureRect(), so they follow its
 * fallback to the whole texture. CheckContent reports border values that do not fit that same
 * rectangle.
 */
#include "engine/rendering/Sprite.h"

#include <fmt/core.h>

#include <cmath>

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
    // A rectangle without a positive width and height stands for the whole texture; with no live
    // texture either, the result is empty.
    if (rect_.width > 0.0f && rect_.height > 0.0f) return rect_;
    if (const Texture2D* image = texture_.Get())
        return {0.0f, 0.0f, static_cast<float>(image->width()), static_cast<float>(image->height())};
    return {};
}

Vector2 Sprite::size() const {
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(pixelsPerUnit_ > 0.0f)) return Vector2::zero();
    const Rect drawn = textureRect();
    return {drawn.width / pixelsPerUnit_, drawn.height / pixelsPerUnit_};
}

Vector2 Sprite::offset() const {
    const Vector2 extent = size();
    // Moves the lower left corner so that the pivot falls on the origin: 64x32 pixels at 32 per
    // unit measure 2x1, and pivot (0.5, 0.5) gives (-1, -0.5).
    return {-pivot_.x * extent.x, -pivot_.y * extent.y};
}

bool Sprite::HasBorder() const {
    return border_.x != 0.0f || border_.y != 0.0f || border_.z != 0.0f || border_.w != 0.0f;
}

void Sprite::CheckContent(std::vector<AssetFault>& faults) const {
    const Vector4& b = border_;
    const auto valid = [](float side) { return std::isfinite(side) && side >= 0.0f; };
    if (!valid(b.x) || !valid(b.y) || !valid(b.z) || !valid(b.w)) {
        faults.push_back({"border", fmt::format("expected left, bottom, right and top borders of 0 or more pixels, "
                                                "not [{}, {}, {}, {}]",
                                                b.x, b.y, b.z, b.w)});
        // Stops here because sums with NaN would pass the comparisons below unnoticed.
        return;
    }
    const Rect drawn = textureRect();
    // Borders may meet but not overlap: on a 64 pixel wide sprite 32 + 32 passes and 40 + 30 is
    // reported.
    if (b.x + b.z > drawn.width)
        faults.push_back({"border", fmt::format("the left and right borders ({} + {} pixels) are wider than the "
                                                "sprite's {} pixels",
                                                b.x, b.z, drawn.width)});
    if (b.y + b.w > drawn.height)
        faults.push_back({"border", fmt::format("the bottom and top borders ({} + {} pixels) are taller than the "
                                                "sprite's {} pixels",
                                                b.y, b.w, drawn.height)});
}

void Sprite::Reflect(Reflector& r) {
    r.Field("texture", texture_);
    r.Field("rect", rect_);
    r.Field("pivot", pivot_);
    r.Field("pixelsPerUnit", pixelsPerUnit_);
    r.Field("border", border_);
}

}  // namespace engine
