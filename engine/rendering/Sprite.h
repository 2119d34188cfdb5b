#pragma once

#include "engine/core/DataAsset.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/rendering/Texture2D.h"

namespace engine {

class Reflector;

// A region of a texture drawn as a flat rectangle in the object's XY plane. Asset files set
// `texture` (a texture's asset path), `rect` (texture pixels, origin at the texture's
// bottom-left corner; no width or no height means the whole texture), `pivot` (the point of
// the rect, normalised from (0, 0) bottom-left to (1, 1) top-right, that sits on the object's
// origin), `pixelsPerUnit` (texture pixels per world unit) and `border` (see below).
class Sprite final : public DataAsset {
public:
    Sprite() = default;

    // A new sprite owned by the current world.
    static Sprite* Create(Texture2D* texture, Rect rect, Vector2 pivot, float pixelsPerUnit = 100.0f);

    Texture2D* texture() const { return texture_.Get(); }
    // The rect as set, which may be empty.
    Rect rect() const { return rect_; }
    // The rect actually drawn: `rect`, or the whole texture when `rect` has no area (an empty
    // rect while the texture is not live).
    Rect textureRect() const;
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // The drawn rect in world units, before the object's scale; zero when pixelsPerUnit is not
    // positive.
    Vector2 size() const;
    // Where the drawn rect's bottom-left corner sits relative to the pivot, in world units.
    Vector2 offset() const;

    // The left, bottom, right and top borders (x, y, z, w) in texture pixels, measured inwards
    // from the edges of the drawn rect: the corners and edges a sliced UI image keeps at their
    // size while its centre stretches. All zero (the default) means no borders.
    Vector4 border() const { return border_; }
    void border(Vector4 value) { border_ = value; }
    bool HasBorder() const;

    // A border below 0 (or not a number), or borders wider or taller together than the drawn
    // rect, refuse the asset.
    void CheckContent(std::vector<AssetFault>& faults) const override;
    void Reflect(Reflector& r);

private:
    Ref<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.0f;
    Vector4 border_;
};

}  // namespace engine
