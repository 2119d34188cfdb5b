#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/sdl/GlyphCache.h"
#include "engine/sdl/TextLayout.h"
#include "engine/ui/Text.h"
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
//
// Each text's layout is kept from frame to frame and done again only when something it depends
// on changed: the string, the face (font and size), the rectangle, the drawing area's height, the
// anchor, the wrap modes or the line spacing. A HUD whose texts stand still therefore costs one
// comparison per text and allocates nothing. The layouts of texts not drawn in a frame are
// dropped after it.
class UiDrawer {
public:
    UiDrawer(TextureCache& textures, GlyphCache& glyphs) : textures_(textures), glyphs_(glyphs) {}

    void Draw(const std::vector<UiDrawItem>& items, float width, float height, GeometryBatch& batch);

    std::size_t drawnGraphics() const { return drawnGraphics_; }
    std::size_t drawnGlyphs() const { return drawnGlyphs_; }
    // Texts laid out anew in the last Draw.
    std::size_t laidOutTexts() const { return laidOutTexts_; }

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
    // What a text's layout was made from, and the layout.
    struct KeptLayout {
        std::string text;
        const GlyphCache::Face* face = nullptr;
        Rect rect;
        float areaHeight = 0.0f;
        TextAnchor alignment = TextAnchor::UpperLeft;
        HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
        VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
        float lineSpacing = 0.0f;
        uint64_t drawnInPass = 0;
        TextLayout layout;

        bool Matches(const Text& shown, const GlyphCache::Face& shownFace, const Rect& shownRect, float height) const;
    };

    // The layout of `text` over `rect`, made anew only when it no longer matches.
    const TextLayout& LayoutOf(const Text& text, const Rect& rect, GlyphCache::Face& face);
    void DropUndrawnLayouts();
    void DrawGlyphs(const TextLayout& layout, Vector2 offset, Color color, GeometryBatch& batch);
    // A rectangle in screen pixels from the bottom-left, showing `uv` of `texture`.
    void AddQuad(const Rect& rect, SDL_Texture* texture, const UvRect& uv, Color color, GeometryBatch& batch);

    TextureCache& textures_;
    GlyphCache& glyphs_;
    // By graphic: a text destroyed and another made at its address compares as changed content
    // at worst, and is laid out again.
    std::unordered_map<const Text*, KeptLayout> layouts_;
    uint64_t pass_ = 0;
    float height_ = 0.0f;
    std::size_t drawnGraphics_ = 0;
    std::size_t drawnGlyphs_ = 0;
    std::size_t laidOutTexts_ = 0;
};

}  // namespace engine
