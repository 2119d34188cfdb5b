#include "engine/core/PoolAllocator.h"

#include <array>
#include <cstdint>
#include <new>
#include <vector>

namespace engine {
namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargestPooled = 1024;
constexpr std::size_t kClassCount = kLargestPooled / kGranule;
constexpr std::size_t kChunkBytes = 64 * 1024;
// Chunks start on a cache line, so that blocks of 64 or 128 bytes each fill whole lines.
constexpr std::size_t kChunkAlignment = 64;

struct FreeBlock {
    FreeBlock* next;
};

struct Pools {
    std::array<FreeBlock*, kClassCount> freeLists{};
    std::vector<void*> chunks;

    ~Pools() {
        for (void* chunk : chunks) ::operator delete (chunk, std::align_val_t{kChunkAlignment});
    }

    void Refill(std::size_t classIndex) {
        const std::size_t blockSize = (classIndex + 1) * kGranule;
        auto* chunk = static_cast<std::byte*>(::operator new (kChunkBytes, std::align_val_t{kChunkAlignment}));
        chunks.push_back(chunk);
        // Pushed from the end, so that a fresh chunk hands its blocks out in rising addresses:
        // objects made one after another lie in memory in the order the frame loop walks them,
        // which the processor's prefetcher follows best.
        const std::size_t blocks = kChunkBytes / blockSize;
        for (std::size_t i = blocks; i-- > 0;) {
            auto* block = reinterpret_cast<FreeBlock*>(chunk + i * blockSize);
            block->next = freeLists[classIndex];
            freeLists[classIndex] = block;
        }
    }
};

// Never destroyed: pooled memory may still be given back by objects with static storage (a
// callback list in a static) after every other static is gone. The chunks stay reachable, so
// leak checkers do not count them.
Pools& ThePools() {
    static Pools& pools = *new Pools();
    return pools;
}

constexpr std::size_t ClassIndex(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

#if defined(QUORVEL_SANITIZE)
constexpr bool kPassThrough = true;
#else
constexpr bool kPassThrough = false;
#endif

}  // namespace

void* PoolAllocator::Allocate(std::size_t size) {
    if (kPassThrough || size == 0 || size > kLargestPooled) return ::operator new(size);
    Pools& pools = ThePools();
    const std::size_t index = ClassIndex(size);
    if (!pools.freeLists[index]) pools.Refill(index);
    FreeBlock* block = pools.freeLists[index];
    pools.freeLists[index] = block->next;
    return block;
}

void PoolAllocator::Free(void* memory, std::size_t size) noexcept {
    if (!memory) return;
    if (kPassThrough || size == 0 || size > kLargestPooled) {
        ::operator delete(memory);
        return;
    }
    Pools& pools = ThePools();
    const std::size_t index = ClassIndex(size);
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = pools.freeLists[index];
    pools.freeLists[index] = block;
}

}  // namespace engine
