#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/sdl/TextLayout.h"
#include "engine/ui/UiDrawItem.h"

struct SDL_Texture;

namespace engine {

class GeometryBatch;
class GlyphCache;
class Image;
class Sprite;
class Text;
class TextureCache;

// Draws the UI's draw list over the frame, back to front. Images: a sprite (or a plain
// rectangle of their colour) simple, sliced in nine by the sprite's border, tiled at the sprite's
// size, or filled (horizontally, vertically or radially, cut to fillAmount); a sliced image whose
// sprite has no border draws as a simple one. Texts go through the glyph cache. A shadow is the
// same graphic in its colour, offset, just behind it.
class UiDrawer {
public:
    UiDrawer(TextureCache& textures, GlyphCache& glyphs) : textures_(textures), glyphs_(glyphs) {}

    void Draw(const std::vector<UiDrawItem>& items, float width, float height, GeometryBatch& batch);

    std::size_t drawnGraphics() const { return drawnGraphics_; }
    std::size_t drawnGlyphs() const { return drawnGlyphs_; }

private:
    // A texture's sub-rectangle in texture coordinates from its bottom-left corner.
    struct UvRect {
        float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
    };

    void DrawImage(const Image& image, const Rect& rect, Color color, GeometryBatch& batch);
    void DrawSliced(const Sprite& sprite, const Rect& rect, const Rect& source, SDL_Texture* texture, Color color,
                    GeometryBatch& batch);
    void DrawRadial(const Image& image, const Rect& rect, SDL_Texture* texture, const UvRect& uv, Color color,
                    GeometryBatch& batch);
    void DrawTiled(const Rect& rect, Vector2 tileSize, SDL_Texture* texture, const UvRect& uv, Color color,
                   GeometryBatch& batch);
    void DrawGlyphs(Vector2 offset, Color color, GeometryBatch& batch);
    // A rectangle in screen pixels from the bottom-left, showing `uv` of `texture`.
    void AddQuad(const Rect& rect, SDL_Texture* texture, const UvRect& uv, Color color, GeometryBatch& batch);

    TextureCache& textures_;
    GlyphCache& glyphs_;
    TextLayout layout_;
    float height_ = 0.0f;
    std::size_t drawnGraphics_ = 0;
    std::size_t drawnGlyphs_ = 0;
};

}  // namespace engine
