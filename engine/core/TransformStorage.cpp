/*
 * Hands out and takes back transform slots from 64 KB chunks through one process-wide free list. A
 * slot is an object area plus three value records found from the object's address by arithmetic,
 * so allocating and freeing treat the four as a unit. Allocate resets the three records but leaves
 * the object area for the caller to construct. Free runs no destructors, so the transform must
 * already be destroyed. Sanitizer builds route freed slots through a first-in, first-out
 * quarantine before reuse.
 */
#include "engine/core/TransformStorage.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define QUORVEL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORVEL_ASAN 1
#endif
#endif

#if defined(QUORVEL_ASAN)
#include <sanitizer/asan_interface.h>
#endif

namespace engine {
namespace {

// Sanitizer builds keep freed slots out of use for a while, poisoned, so that a use after free
// of a transform is still caught.
#if defined(QUORVEL_ASAN)
constexpr std::size_t kQuarantine = 4096;
void Poison(void* object, std::size_t bytes) { ASAN_POISON_MEMORY_REGION(object, bytes); }
void Unpoison(void* object, std::size_t bytes) { ASAN_UNPOISON_MEMORY_REGION(object, bytes); }
#else
constexpr std::size_t kQuarantine = 0;
void Poison(void*, std::size_t) {}
void Unpoison(void*, std::size_t) {}
#endif

// Only computes the record addresses and reads nothing from the slot, so it also works on raw or
// already poisoned memory.
void PoisonSlot(void* object) {
    Poison(object, TransformStorage::kObjectBytes);
    Poison(&TransformStorage::PositionOf(object), sizeof(TransformPosition));
    Poison(&TransformStorage::RotationScaleOf(object), sizeof(TransformRotationScale));
    Poison(&TransformStorage::WorldOf(object), sizeof(TransformWorld));
}

struct Slots {
    std::vector<void*> free;  // taken from the back
    std::deque<void*> quarantine;
#if defined(QUORVEL_WORLD_VALIDATION)
    std::vector<const std::byte*> chunks;  // sorted by address, for IsObjectSlot
#endif
    std::size_t total = 0;

    void AddChunk() {
        // Alignment to the chunk's own size lets the lookups mask an object's address down to the
        // chunk start.
        auto* chunk = static_cast<std::byte*>(
            ::operator new (TransformStorage::kChunkBytes, std::align_val_t{TransformStorage::kChunkBytes}));
#if defined(QUORVEL_WORLD_VALIDATION)
        chunks.insert(std::upper_bound(chunks.begin(), chunks.end(), chunk, std::less<>()), chunk);
#endif
        // Room for every slot there is, so that giving one back never allocates.
        total += TransformStorage::kSlots;
        free.reserve(total);
        // Runs from slot 333 down to 0, so slot 0 ends at the back of the list and is handed out
        // first.
        for (std::size_t i = TransformStorage::kSlots; i-- > 0;) {
            void* object = chunk + TransformStorage::kObjectsOffset + i * TransformStorage::kObjectBytes;
            PoisonSlot(object);
            free.push_back(object);
        }
    }
};

// Never destroyed, for the same reason as the object pools: a transform may be freed by a
// static's destructor after every other static is gone.
Slots& TheSlots() {
    static Slots& slots = *new Slots();
    return slots;
}

}  // namespace

void* TransformStorage::Allocate(std::size_t size) {
    if (size > kObjectBytes) throw std::bad_alloc();  // Transform.cpp asserts it fits
    Slots& slots = TheSlots();
    if (slots.free.empty()) slots.AddChunk();
    void* object = slots.free.back();
    slots.free.pop_back();
    Unpoison(object, kObjectBytes);
    TransformPosition* position = &PositionOf(object);
    Unpoison(position, sizeof(TransformPosition));
    ::new (static_cast<void*>(position)) TransformPosition();
    TransformRotationScale* rotationScale = &RotationScaleOf(object);
    Unpoison(rotationScale, sizeof(TransformRotationScale));
    ::new (static_cast<void*>(rotationScale)) TransformRotationScale();
    TransformWorld* world = &WorldOf(object);
    Unpoison(world, sizeof(TransformWorld));
    ::new (static_cast<void*>(world)) TransformWorld();
    return object;
}

void TransformStorage::Free(void* object) noexcept {
    if (!object) return;
    Slots& slots = TheSlots();
    PoisonSlot(object);
    if constexpr (kQuarantine > 0) {
        slots.quarantine.push_back(object);
        // The first 4096 frees only fill the quarantine; the 4097th pushes its slot and releases
        // the oldest one, still poisoned until Allocate takes it.
        if (slots.quarantine.size() <= kQuarantine) return;
        object = slots.quarantine.front();
        slots.quarantine.pop_front();
    }
    slots.free.push_back(object);
}

#if defined(QUORVEL_WORLD_VALIDATION)
bool TransformStorage::IsObjectSlot(const void* object) {
    const auto address = reinterpret_cast<std::uintptr_t>(object);
    const auto* chunk = reinterpret_cast<const std::byte*>(address & ~std::uintptr_t{kChunkBytes - 1});
    const std::vector<const std::byte*>& chunks = TheSlots().chunks;
    // The masked address may belong to no chunk at all, so it is only compared here, never read
    // through.
    if (!std::binary_search(chunks.begin(), chunks.end(), chunk, std::less<>())) return false;
    const std::uintptr_t inChunk = address & (kChunkBytes - 1);
    if (inChunk < kObjectsOffset) return false;
    const std::uintptr_t offset = inChunk - kObjectsOffset;
    // The division must be exact and the slot in range: objects start at 33408, so byte 65472
    // gives offset 32064 = 334 * 96, a multiple of 96 but one past the last slot, 333.
    return offset % kObjectBytes == 0 && offset / kObjectBytes < kSlots;
}

std::vector<const void*> TransformStorage::FreeSlots() {
    const std::vector<void*>& free = TheSlots().free;
    // Sorts a copy, because the order of the real list decides which slot is reused next.
    std::vector<const void*> sorted(free.begin(), free.end());
    std::sort(sorted.begin(), sorted.end(), std::less<>());
    return sorted;
}
#endif

}  // namespace engine
