/*
 * Collects vertices in one array and notes in runs_ which stretch uses which texture and blending,
 * so Submit can hand each stretch to SDL in a single call. A caller appends the most it may need,
 * fills it in, gives back the unused tail with Shrink, and submits once per batch.
 */
#include "engine/sdl/GeometryBatch.h"

#include <SDL.h>

#include <cstddef>

namespace engine {

// Submit casts the vertex array to SDL_Vertex, which holds only while size and offsets agree.
static_assert(sizeof(BatchVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(BatchVertex, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(BatchVertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(BatchVertex, u) == offsetof(SDL_Vertex, tex_coord));

void GeometryBatch::Clear() {
    vertices_.clear();
    runs_.clear();
}

BatchVertex* GeometryBatch::Append(SDL_Texture* texture, std::size_t vertexCount, bool blend) {
    const std::size_t first = vertices_.size();
    vertices_.resize(first + vertexCount);
    // Only the last run may grow; joining an earlier one would change the drawing order.
    if (!runs_.empty() && runs_.back().texture == texture && runs_.back().blend == blend)
        runs_.back().count += vertexCount;
    else
        runs_.push_back({texture, first, vertexCount, blend});
    return vertices_.data() + first;
}

void GeometryBatch::Shrink(std::size_t vertexCount) {
    // May reach back over several runs: with runs of 6 and 3 vertices, dropping 5 removes the
    // second run and leaves 4 in the first.
    while (vertexCount > 0 && !runs_.empty()) {
        Run& last = runs_.back();
        const std::size_t dropped = vertexCount < last.count ? vertexCount : last.count;
        last.count -= dropped;
        vertexCount -= dropped;
        vertices_.resize(vertices_.size() - dropped);
        if (last.count == 0) runs_.pop_back();
    }
}

bool GeometryBatch::Submit(SDL_Renderer* renderer) {
    bool ok = true;
    const auto* vertices = reinterpret_cast<const SDL_Vertex*>(vertices_.data());
    for (const Run& run : runs_) {
        if (run.count < 3) continue;
        // SDL takes the blending of untextured geometry from the renderer, of textured geometry
        // from the texture; both are read when the call is queued.
        const SDL_BlendMode mode = run.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
        if (run.texture)
            SDL_SetTextureBlendMode(run.texture, mode);
        else
            SDL_SetRenderDrawBlendMode(renderer, mode);
        // A refused run does not stop the later ones; the failure is only remembered for the
        // result.
        if (SDL_RenderGeometry(renderer, run.texture, vertices + run.first, static_cast<int>(run.count), nullptr, 0) !=
            0)
            ok = false;
    }
    Clear();
    return ok;
}

}  // namespace engine
