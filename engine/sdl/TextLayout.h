#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/sdl/GlyphCache.h"

namespace engine {

class Text;

// A glyph put in place: the top-left corner of its image in drawing-area pixels (+y down).
struct PlacedGlyph {
    const Glyph* glyph = nullptr;
    float x = 0.0f;
    float y = 0.0f;
};

// Places the glyphs of a UI text inside its rectangle: UTF-8 decoded (a malformed byte shows as
// U+FFFD), lines broken at '\n' and, with Wrap, between words where a line would pass the
// rectangle's width (a word longer than the width keeps its own line); the lines aligned by the
// text's anchor. With Truncate only the lines that fit the rectangle's height are kept, though
// the first line always shows, so a label in a short rectangle stays readable.
class TextLayout {
public:
    // `rect` is in screen pixels from the bottom-left of a drawing area `areaHeight` high.
    void Layout(const Text& text, const Rect& rect, GlyphCache& glyphs, GlyphCache::Face& face, float areaHeight);

    const std::vector<PlacedGlyph>& placed() const { return placed_; }
    std::size_t lineCount() const { return lines_.size(); }

private:
    struct Line {
        std::size_t first = 0;
        std::size_t end = 0;
        float width = 0.0f;
    };

    void Decode(std::string_view text);
    float Measure(std::size_t first, std::size_t end, GlyphCache& glyphs, GlyphCache::Face& face) const;
    void BreakLines(bool wrap, float maxWidth, GlyphCache& glyphs, GlyphCache::Face& face);

    std::vector<char32_t> codePoints_;
    std::vector<Line> lines_;
    std::vector<PlacedGlyph> placed_;
};

}  // namespace engine
