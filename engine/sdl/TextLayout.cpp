/*
 * Turns UTF-8 text into glyphs placed in pixels. Layout runs the steps in order: Decode fills
 * codePoints_, BreakLines cuts them into lines_ of index ranges with widths, and a last loop turns
 * those into placed_. Each step reads what the one before left in the members, so the ranges in
 * lines_ hold only for the code points they were made from.
 */
#include "engine/sdl/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Text.h"

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The code point starting at text[at], and how many bytes it takes.
char32_t DecodeOne(std::string_view text, std::size_t at, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // Stays 1 on every failure, so Decode steps over a single bad byte and tries again at the next
    // one.
    length = 1;
    if (lead < 0x80) return lead;
    std::size_t extra;
    char32_t value;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
    } else {
        return kReplacement;
    }
    // at + extra is the index of the last byte needed, so a sequence cut off by the end of the
    // text is refused before it is read.
    if (at + extra >= text.size()) return kReplacement;
    for (std::size_t i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return kReplacement;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC, the euro sign.
        value = (value << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not characters.
    static constexpr char32_t kSmallest[4] = {0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return kReplacement;
    length = extra + 1;
    return value;
}

}  // namespace

void TextLayout::Decode(std::string_view text) {
    codePoints_.clear();
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 1;
        codePoints_.push_back(DecodeOne(text, at, length));
        at += length;
    }
}

// Has to add up kerning and advances just as Layout moves its pen, or alignment and wrapping would
// disagree with what is placed. A code point without a glyph adds nothing and leaves `previous`
// alone, so its neighbours kern against each other.
float TextLayout::Measure(std::size_t first, std::size_t end, GlyphCache& glyphs, GlyphCache::Face& face) const {
    float width = 0.0f;
    char32_t previous = 0;
    for (std::size_t i = first; i < end; ++i) {
        const Glyph* glyph = glyphs.GetGlyph(face, codePoints_[i]);
        if (!glyph) continue;
        width += static_cast<float>(glyphs.Kerning(face, previous, codePoints_[i]) + glyph->advance);
        previous = codePoints_[i];
    }
    return width;
}

void TextLayout::BreakLines(bool wrap, float maxWidth, GlyphCache& glyphs, GlyphCache::Face& face) {
    lines_.clear();
    const std::size_t count = codePoints_.size();
    std::size_t paragraph = 0;
    // The <= gives empty text one empty line, and text ending in a newline an empty last line.
    while (paragraph <= count) {
        std::size_t paragraphEnd = paragraph;
        while (paragraphEnd < count && codePoints_[paragraphEnd] != U'\n') ++paragraphEnd;
        if (!wrap) {
            lines_.push_back({paragraph, paragraphEnd, Measure(paragraph, paragraphEnd, glyphs, face)});
        } else {
            // Words are taken whole; the spaces between them belong to the line they sit in.
            std::size_t lineStart = paragraph;
            std::size_t at = paragraph;
            while (true) {
                std::size_t wordEnd = at;
                while (wordEnd < paragraphEnd && codePoints_[wordEnd] == U' ') ++wordEnd;
                while (wordEnd < paragraphEnd && codePoints_[wordEnd] != U' ') ++wordEnd;
                const bool lineHasWord = at > lineStart;
                // With room for seven equally wide characters, "one two" fits but "one two three"
                // does not, so "three" starts a new line. A line's first word is never tested, so
                // one wider than maxWidth overflows.
                if (lineHasWord && Measure(lineStart, wordEnd, glyphs, face) > maxWidth) {
                    lines_.push_back({lineStart, at, Measure(lineStart, at, glyphs, face)});
                    lineStart = at;
                    while (lineStart < paragraphEnd && codePoints_[lineStart] == U' ') ++lineStart;
                    // Tries the same word again; `at` is no longer past lineStart, so the word is
                    // now accepted and the loop moves on.
                    continue;
                }
                at = wordEnd;
                if (at >= paragraphEnd) break;
            }
            lines_.push_back({lineStart, paragraphEnd, Measure(lineStart, paragraphEnd, glyphs, face)});
        }
        paragraph = paragraphEnd + 1;
    }
}

void TextLayout::Layout(const Text& text, const Rect& rect, GlyphCache& glyphs, GlyphCache::Face& face,
                        float areaHeight) {
    placed_.clear();
    Decode(text.text);
    BreakLines(text.horizontalOverflow == HorizontalWrapMode::Wrap, rect.width, glyphs, face);

    const float lineHeight = static_cast<float>(glyphs.LineHeight(face)) * text.lineSpacing;
    std::size_t shown = lines_.size();
    if (text.verticalOverflow == VerticalWrapMode::Truncate && lineHeight > 0.0f) {
        const auto fitting = static_cast<std::size_t>(std::floor(rect.height / lineHeight));
        // A height of 50 with lines of 20 shows two; at least one line is kept even when none
        // fits.
        shown = std::min(shown, std::max<std::size_t>(fitting, 1));
    }
    lines_.resize(shown);
    const float blockHeight = lineHeight * static_cast<float>(shown);

    // Relies on the alignments being numbered row by row: 5 gives column 2 and row 1, middle
    // right.
    const auto anchor = static_cast<int>(text.alignment);
    const int column = anchor % 3;  // left, centre, right
    const int row = anchor / 3;     // upper, middle, lower
    // The upper edge of the text block, with y still growing upward; lineTop flips it with
    // areaHeight. For a rect from 0 to 100 and a block of 40, the middle row gives 70, leaving 30
    // on either side.
    float top = rect.yMax();
    if (row == 1) top = rect.y + (rect.height + blockHeight) * 0.5f;
    if (row == 2) top = rect.y + blockHeight;

    for (std::size_t lineIndex = 0; lineIndex < lines_.size(); ++lineIndex) {
        const Line& line = lines_[lineIndex];
        float left = rect.x;
        if (column == 1) left = rect.x + (rect.width - line.width) * 0.5f;
        if (column == 2) left = rect.xMax() - line.width;
        // Whole pixels keep the glyphs as sharp as they were rendered.
        const float lineTop = std::round(areaHeight - top + lineHeight * static_cast<float>(lineIndex));
        float pen = std::round(left);
        char32_t previous = 0;
        for (std::size_t i = line.first; i < line.end; ++i) {
            const Glyph* glyph = glyphs.GetGlyph(face, codePoints_[i]);
            if (!glyph) continue;
            pen += static_cast<float>(glyphs.Kerning(face, previous, codePoints_[i]));
            previous = codePoints_[i];
            // A glyph without a page places nothing but still moves the pen.
            if (glyph->page)
                placed_.push_back(
                    {glyph, pen + static_cast<float>(glyph->offsetX), lineTop + static_cast<float>(glyph->offsetY)});
            pen += static_cast<float>(glyph->advance);
        }
    }
}

}  // namespace engine
