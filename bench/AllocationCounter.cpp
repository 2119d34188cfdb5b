/*
 * Replaces the global operator new and delete with versions over malloc and free that keep the
 * running totals the benchmarks read. A block is measured with malloc_usable_size both when handed
 * out and when taken back, so the live total falls by what it rose.
 */
#include "AllocationCounter.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace {
uint64_t allocations = 0;
uint64_t liveBytes = 0;
uint64_t peakBytes = 0;

void* Counted(void* memory) {
    liveBytes += malloc_usable_size(memory);
    if (liveBytes > peakBytes) peakBytes = liveBytes;
    return memory;
}
void Release(void* memory) {
    if (!memory) return;
    liveBytes -= malloc_usable_size(memory);
    std::free(memory);
}
}  // namespace

namespace bench {
uint64_t AllocationCount() { return allocations; }
uint64_t LiveBytes() { return liveBytes; }
uint64_t PeakBytes() { return peakBytes; }
void ResetPeakBytes() { peakBytes = liveBytes; }
}  // namespace bench

void* operator new(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, which would look like a failure, so an empty request takes one
    // byte.
    if (void* memory = std::malloc(size ? size : 1)) return Counted(memory);
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    ++allocations;
    const std::size_t align = static_cast<std::size_t>(alignment);
    // The size is rounded up to a multiple of the alignment: 50 bytes at 32 give 81 / 32 * 32 =
    // 64.
    if (void* memory = std::aligned_alloc(align, (size + align - 1) / align * align)) return Counted(memory);
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { Release(memory); }
void operator delete[](void* memory) noexcept { Release(memory); }
void operator delete(void* memory, std::size_t) noexcept { Release(memory); }
void operator delete[](void* memory, std::size_t) noexcept { Release(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { Release(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { Release(memory); }
