#pragma once

#include <cstddef>

#include "engine/core/PoolAllocator.h"

namespace engine {

// A standard-library allocator over the engine's pools, for the small shared pieces that come
// and go with objects every frame (callback lists, timer state): after warm-up they allocate
// nothing.
template <typename T>
struct PoolStlAllocator {
    using value_type = T;

    PoolStlAllocator() = default;
    template <typename U>
    PoolStlAllocator(const PoolStlAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) { return static_cast<T*>(PoolAllocator::Allocate(count * sizeof(T))); }
    void deallocate(T* memory, std::size_t count) noexcept { PoolAllocator::Free(memory, count * sizeof(T)); }

    template <typename U>
    friend bool operator==(const PoolStlAllocator&, const PoolStlAllocator<U>&) noexcept {
        return true;
    }
};

}  // namespace engine
