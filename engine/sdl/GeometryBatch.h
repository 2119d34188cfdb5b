#pragma once

#include <cstddef>
#include <vector>

#include "engine/sdl/BatchVertex.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Triangles waiting to be drawn, in order. Runs of triangles with the same texture and blending
// go to SDL as one call; the buffers keep their capacity from frame to frame.
class GeometryBatch {
public:
    void Clear();
    // Room for `vertexCount` vertices (whole triangles) drawn with `texture` (null: untextured),
    // appended to the current run when it has the same texture and blending. Opaque triangles
    // (`blend` false) replace what is under them, which fills much faster than blending. The
    // pointer is valid until the next Append or Clear.
    BatchVertex* Append(SDL_Texture* texture, std::size_t vertexCount, bool blend = true);
    // Drops the last `vertexCount` vertices (room that clipping did not use).
    void Shrink(std::size_t vertexCount);
    // Draws every run and empties the batch; false when SDL refused a call.
    bool Submit(SDL_Renderer* renderer);

    std::size_t vertexCount() const { return vertices_.size(); }
    std::size_t runCount() const { return runs_.size(); }

private:
    struct Run {
        SDL_Texture* texture;
        std::size_t first;
        std::size_t count;
        bool blend;
    };
    std::vector<BatchVertex> vertices_;
    std::vector<Run> runs_;
};

}  // namespace engine
