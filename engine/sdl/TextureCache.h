#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/rendering/Texture2D.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// The renderer's copies of Texture2D pixels. A texture is uploaded the first time it is drawn
// and again whenever its revision changes (Apply); the copy of a destroyed texture is freed at
// the next Collect.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Null when the renderer cannot hold the texture (it is then drawn untextured; the reason is
    // logged once per texture).
    SDL_Texture* Get(const Texture2D& texture);
    // Whether every pixel of the texture, as last uploaded, is fully opaque.
    bool IsOpaque(const Texture2D& texture) const;
    void Collect();

    std::size_t size() const { return entries_.size(); }
    // How many uploads have happened, for tests and benchmarks.
    uint64_t uploadCount() const { return uploads_; }

private:
    struct Entry {
        Ref<Texture2D> source;
        SDL_Texture* texture = nullptr;
        uint32_t revision = 0;
        int32_t width = 0;
        int32_t height = 0;
        FilterMode filter = FilterMode::Bilinear;
        bool failed = false;
        bool opaque = false;
    };
    bool Upload(const Texture2D& texture, Entry& entry);

    SDL_Renderer* renderer_;
    std::unordered_map<const Texture2D*, Entry> entries_;
    std::vector<Color32> staging_;
    uint64_t uploads_ = 0;
};

}  // namespace engine
