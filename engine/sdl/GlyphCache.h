#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct _TTF_Font;

namespace engine {

// One rendered glyph: where it sits in its atlas page and how to place it. Offsets are from
// the pen position on the line's top edge, in pixels with +y down.
struct Glyph {
    SDL_Texture* page = nullptr;
    int32_t atlasX = 0;
    int32_t atlasY = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t advance = 0;
    int32_t pageWidth = 1;
    int32_t pageHeight = 1;
};

// Fonts opened through SDL_ttf, one per file and pixel size, and their glyphs rendered once
// (white, so vertex colours tint them) into shared atlas pages. A face that cannot be opened is
// reported once and answers null afterwards.
class GlyphCache {
public:
    class Face;

    // The font texts without one use.
    static const std::filesystem::path& DefaultFontPath();
    // Sizes beyond this are drawn at it: every glyph of a larger face would need its own page.
    static constexpr int32_t kMaxPixelSize = 512;

    explicit GlyphCache(SDL_Renderer* renderer);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    Face* GetFace(const std::filesystem::path& file, int32_t pixelSize);
    // Null for code points the font cannot render (they are then skipped).
    const Glyph* GetGlyph(Face& face, char32_t codePoint);
    int32_t Kerning(Face& face, char32_t previous, char32_t next) const;
    int32_t LineHeight(const Face& face) const;

    std::size_t faceCount() const { return faceCount_; }
    // Glyphs rendered so far: a text drawn twice renders none the second time.
    uint64_t renderedGlyphs() const { return rendered_; }

private:
    struct Page {
        SDL_Texture* texture = nullptr;
        int32_t width = 0;
        int32_t height = 0;
        int32_t shelfX = 0;
        int32_t shelfY = 0;
        int32_t shelfHeight = 0;
    };

    bool Render(Face& face, char32_t codePoint, Glyph& glyph);
    // A place for a width x height image; a new page when the last one is full.
    bool Reserve(Face& face, int32_t width, int32_t height, Page*& page, int32_t& x, int32_t& y);

    SDL_Renderer* renderer_;
    bool started_ = false;
    // By file, then pixel size; the file names are looked up without making strings.
    std::map<std::string, std::map<int32_t, std::unique_ptr<Face>>, std::less<>> faces_;
    std::size_t faceCount_ = 0;
    std::unordered_set<std::string> failed_;
    std::vector<uint32_t> scratch_;
    uint64_t rendered_ = 0;
};

class GlyphCache::Face {
public:
    ~Face();

private:
    friend class GlyphCache;
    _TTF_Font* font = nullptr;
    int32_t lineHeight = 0;
    bool kerning = false;
    // ASCII without a hash lookup; the rest in the map.
    std::array<Glyph, 128> ascii{};
    std::array<bool, 128> asciiTried{};
    std::array<bool, 128> asciiProvided{};
    std::unordered_map<char32_t, Glyph> others;
    std::unordered_set<char32_t> missing;
    std::vector<Page> pages;
};

}  // namespace engine
