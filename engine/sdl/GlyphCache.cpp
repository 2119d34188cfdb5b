/*
 * Opens fonts and renders their glyphs on first use, then answers from memory. GetFace yields a
 * face for a file and size, and GetGlyph looks a code point up in it, calling Render on a miss;
 * Render crops the image, asks Reserve for a place in one of the face's texture pages and uploads
 * it there. Failures are remembered as well, both fonts that do not open and code points that do
 * not render, so neither is tried again on each draw.
 */
#include "engine/sdl/GlyphCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int32_t kPageSize = 512;
constexpr int32_t kPadding = 1;  // keeps bilinear sampling from reaching into a neighbour

// The box of the pixels a glyph image actually covers; empty for a space.
SDL_Rect CoveredBox(const SDL_Surface& surface) {
    // The box starts inside out and each covered pixel widens it; x1 still at -1 means there was
    // none. Covered columns 3 to 7 give a width of 7 - 3 + 1 = 5.
    int x0 = surface.w, y0 = surface.h, x1 = -1, y1 = -1;
    for (int y = 0; y < surface.h; ++y) {
        // The pitch is in bytes and may exceed the width; dividing by 4 relies on the 32-bit
        // format Render converts to.
        const auto* row =
            static_cast<const uint32_t*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * (surface.pitch / 4);
        for (int x = 0; x < surface.w; ++x) {
            if ((row[x] & surface.format->Amask) == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace

// Textures belong to the renderer that made them, and SDL_DestroyRenderer frees them too, so the
// cache has to be destroyed before its renderer.
GlyphCache::Face::~Face() {
    for (Page& page : pages)
        if (page.texture) SDL_DestroyTexture(page.texture);
    if (font) TTF_CloseFont(font);
}

const std::filesystem::path& GlyphCache::DefaultFontPath() {
    static const std::filesystem::path path = "/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf";
    return path;
}

GlyphCache::GlyphCache(SDL_Renderer* renderer) : renderer_(renderer) {
    started_ = TTF_Init() == 0;
    if (!started_) Log::Error("Text cannot be drawn: SDL_ttf does not start ({})", TTF_GetError());
}

GlyphCache::~GlyphCache() {
    // Fonts must be closed while SDL_ttf is still running, so the faces go before TTF_Quit.
    faces_.clear();
    if (started_) TTF_Quit();
}

GlyphCache::Face* GlyphCache::GetFace(const std::filesystem::path& file, int32_t pixelSize) {
    if (!started_ || pixelSize < 1) return nullptr;
    // Clamped before the lookup, so requests for 600 and 900 share the one face of 512.
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    const std::string& path = file.native();
    auto sizes = faces_.find(path);
    if (sizes != faces_.end()) {
        if (auto found = sizes->second.find(pixelSize); found != sizes->second.end()) return found->second.get();
    }
    // Failure is kept per file, not per size: once a file fails, no further size of it is tried,
    // while sizes already open are still found above.
    if (failed_.count(path)) return nullptr;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        Log::Error("Font {} cannot be opened: {}; its texts are not drawn", path, TTF_GetError());
        failed_.insert(path);
        return nullptr;
    }
    auto face = std::make_unique<Face>();
    face->font = font;
    face->lineHeight = TTF_FontLineSkip(font);
    face->kerning = TTF_GetFontKerning(font) != 0;
    Face* made = face.get();
    if (sizes == faces_.end()) sizes = faces_.emplace(path, std::map<int32_t, std::unique_ptr<Face>>{}).first;
    sizes->second.emplace(pixelSize, std::move(face));
    ++faceCount_;
    return made;
}

int32_t GlyphCache::LineHeight(const Face& face) const { return face.lineHeight; }

int32_t GlyphCache::Kerning(Face& face, char32_t previous, char32_t next) const {
    // A previous code point of 0 stands for no glyph before this one.
    if (!face.kerning || previous == 0) return 0;
    return TTF_GetFontKerningSizeGlyphs32(face.font, previous, next);
}

const Glyph* GlyphCache::GetGlyph(Face& face, char32_t codePoint) {
    if (codePoint < 128) {
        // Tried and provided are kept apart so that a code point the font lacks is also asked for
        // only once.
        if (!face.asciiTried[codePoint]) {
            face.asciiTried[codePoint] = true;
            face.asciiProvided[codePoint] = Render(face, codePoint, face.ascii[codePoint]);
        }
        return face.asciiProvided[codePoint] ? &face.ascii[codePoint] : nullptr;
    }
    if (auto found = face.others.find(codePoint); found != face.others.end()) return &found->second;
    if (face.missing.count(codePoint)) return nullptr;
    Glyph glyph;
    if (!Render(face, codePoint, glyph)) {
        face.missing.insert(codePoint);
        return nullptr;
    }
    // Elements of an unordered_map stay in place when it grows, so glyph pointers handed out
    // earlier remain valid as long as the face lives.
    return &face.others.emplace(codePoint, glyph).first->second;
}

// False means the font has no such glyph or no metrics for it. If only the image fails, the result
// is true with a null page and zero size, and the advance still holds.
bool GlyphCache::Render(Face& face, char32_t codePoint, Glyph& glyph) {
    if (!TTF_GlyphIsProvided32(face.font, codePoint)) return false;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(face.font, codePoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return false;
    glyph = Glyph{};
    glyph.advance = advance;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face.font, codePoint, SDL_Color{255, 255, 255, 255});
    if (!rendered) return true;  // nothing to show, but it still moves the pen (a space)
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return true;
    const SDL_Rect box = CoveredBox(*surface);
    ++rendered_;
    if (box.w > 0 && box.h > 0) {
        Page* page = nullptr;
        int32_t x = 0, y = 0;
        // Without a place the glyph keeps its null page, and only its advance counts.
        if (Reserve(face, box.w, box.h, page, x, y)) {
            // The glyph's image starts at the pen, or left of it for glyphs that reach back.
            glyph.offsetX = std::min(0, minX) + box.x;
            glyph.offsetY = box.y;
            glyph.width = box.w;
            glyph.height = box.h;
            glyph.atlasX = x;
            glyph.atlasY = y;
            glyph.page = page->texture;
            glyph.pageWidth = page->width;
            glyph.pageHeight = page->height;
            // Starts at the box's top-left pixel, 4 bytes per pixel; passing the full surface
            // pitch lets SDL step over the cropped margins.
            const auto* first = static_cast<const uint8_t*>(surface->pixels) + box.y * surface->pitch + box.x * 4;
            const SDL_Rect target{x, y, box.w, box.h};
            SDL_UpdateTexture(page->texture, &target, first, surface->pitch);
        }
    }
    SDL_FreeSurface(surface);
    return true;
}

// Fills a page in shelves, left to right and then downwards. With shelfX at 500, a glyph 20 wide
// needs 21, and 521 passes 512, so a new shelf opens below the tallest glyph of the current one.
// Only the last page is tried; space left in earlier pages is not used.
bool GlyphCache::Reserve(Face& face, int32_t width, int32_t height, Page*& page, int32_t& x, int32_t& y) {
    const int32_t needW = width + kPadding, needH = height + kPadding;
    if (!face.pages.empty()) {
        Page& last = face.pages.back();
        if (last.shelfX + needW > last.width) {
            last.shelfY += last.shelfHeight;
            last.shelfX = 0;
            last.shelfHeight = 0;
        }
        if (last.shelfX + needW <= last.width && last.shelfY + needH <= last.height) {
            page = &last;
            x = last.shelfX;
            y = last.shelfY;
            last.shelfX += needW;
            last.shelfHeight = std::max(last.shelfHeight, needH);
            return true;
        }
    }
    Page made;
    // An image too big for the usual page gets one of its own size: 600 wide makes a page 601
    // wide.
    made.width = std::max(kPageSize, needW);
    made.height = std::max(kPageSize, needH);
    made.texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, made.width, made.height);
    if (!made.texture) {
        Log::Error("No room for glyphs: {}", SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
    // A new texture's contents are undefined, so it is cleared to transparent; otherwise filtering
    // at a glyph's edge could pick up stray pixels from the padding.
    scratch_.assign(static_cast<std::size_t>(made.width) * static_cast<std::size_t>(made.height), 0u);
    SDL_UpdateTexture(made.texture, nullptr, scratch_.data(), made.width * 4);
    face.pages.push_back(made);
    // Recurses once at most, as the new page is empty and at least as large as the space needed.
    return Reserve(face, width, height, page, x, y);
}

}  // namespace engine
