/*
 * Keeps at most one SDL texture per Texture2D, found by the object's address and checked against a
 * Ref so that a reused address is noticed. Get is the way in: it finds or adds the entry, has
 * Upload copy the pixels when the entry is new or its revision is stale, and otherwise only brings
 * the filter mode up to date. IsOpaque answers from what the last Upload recorded, and Collect
 * erases the entries whose source is gone.
 */
#include "engine/sdl/TextureCache.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

// The renderer must still exist here: SDL_DestroyRenderer frees its textures itself, which would
// leave these pointers dangling.
TextureCache::~TextureCache() {
    for (auto& [source, entry] : entries_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* TextureCache::Get(const Texture2D& texture) {
    auto [it, added] = entries_.try_emplace(&texture);
    Entry& entry = it->second;
    // The same address may hold a newer texture once the old one is gone.
    if (!added && entry.source.Get() != &texture) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
        entry = Entry{};
        added = true;
    }
    if (added) entry.source = const_cast<Texture2D*>(&texture);
    // A failure sticks to the entry, even across new revisions, so a texture that cannot be
    // created is neither retried nor logged on every draw.
    if (entry.failed) return nullptr;
    if ((added || entry.revision != texture.revision()) && !Upload(texture, entry)) return nullptr;
    if (entry.filter != texture.filterMode()) {
        entry.filter = texture.filterMode();
        SDL_SetTextureScaleMode(entry.texture,
                                entry.filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    return entry.texture;
}

bool TextureCache::Upload(const Texture2D& texture, Entry& entry) {
    const int32_t width = texture.width();
    const int32_t height = texture.height();
    // A static SDL texture cannot change size, so a resized source needs a new one; with the same
    // size the old one is refilled.
    if (entry.texture && (entry.width != width || entry.height != height)) {
        SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
    if (!entry.texture) {
        // ABGR8888 is R, G, B, A in memory on little-endian machines: Color32's layout.
        entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
        if (!entry.texture) {
            Log::Warning("Texture '{}' ({}x{}) cannot be drawn: {}", texture.name(), width, height, SDL_GetError());
            entry.failed = true;
            return false;
        }
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        entry.width = width;
        entry.height = height;
    }
    SDL_SetTextureScaleMode(entry.texture,
                            texture.filterMode() == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    entry.filter = texture.filterMode();

    // Texture2D keeps its bottom row first; SDL wants the top row first.
    const auto pixels = texture.pixels32();
    const auto rowLength = static_cast<std::size_t>(width);
    staging_.resize(pixels.size());
    for (int32_t row = 0; row < height; ++row) {
        // With a height of 4, output row 0 reads source row 3 and output row 3 reads source row 0.
        const std::size_t from = static_cast<std::size_t>(height - 1 - row) * rowLength;
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(from), rowLength,
                    staging_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row) * rowLength));
    }
    SDL_UpdateTexture(entry.texture, nullptr, staging_.data(), width * static_cast<int>(sizeof(Color32)));
    entry.opaque = std::all_of(pixels.begin(), pixels.end(), [](const Color32& pixel) { return pixel.a == 255; });
    entry.revision = texture.revision();
    ++uploads_;
    return true;
}

// False for a texture that was never uploaded or could not be created, so call Get first.
bool TextureCache::IsOpaque(const Texture2D& texture) const {
    const auto found = entries_.find(&texture);
    return found != entries_.end() && found->second.texture && found->second.opaque;
}

void TextureCache::Collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.IsLive()) {
            ++it;
            continue;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = entries_.erase(it);
    }
}

}  // namespace engine
