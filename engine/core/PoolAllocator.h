#pragma once

#include <cstddef>

namespace engine {

// Size-class free lists for engine objects. Objects come and go every frame (bullets, timers,
// effects), so their memory is recycled instead of going back to the general heap; after
// warm-up creating and destroying an object allocates nothing. Single-threaded by design, like
// the rest of the engine. Sanitizer builds pass straight through to the heap so that a use
// after free is still caught.
class PoolAllocator {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* memory, std::size_t size) noexcept;
};

}  // namespace engine
