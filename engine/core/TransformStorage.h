#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

// A transform's values, kept apart from the transform object in three arrays packed with those
// of the transforms made around it: the parent, the local position and the state of the cached
// world values, which a frame that moves many objects reads and writes (24 bytes per object);
// the local rotation and scale (28 bytes); and the cached world values (48 bytes), which
// Transform.h explains.
struct TransformPosition {
    Transform* parent = nullptr;
    Vector3 localPosition = Vector3::zero();
    // Set when the cached world values may no longer follow from the local values up the chain
    // of parents; a stale transform's descendants are all stale too.
    uint32_t worldStale : 1 = 1;
    // Counts the times the world values went stale (modulo 2^31).
    uint32_t worldChanges : 31 = 0;
};
struct TransformRotationScale {
    Quaternion localRotation = Quaternion::identity();
    Vector3 localScale = Vector3::one();
};
struct alignas(16) TransformWorld {
    Vector3 position = Vector3::zero();
    Quaternion rotation = Quaternion::identity();
    Vector3 lossyScale = Vector3::one();
    // Whether the world mapping is exactly position * rotation * lossyScale, with no scale
    // component zero, so that the three give every mapping into and out of this transform.
    bool plain = true;
    // Whether lossyScale is exactly (1, 1, 1): mappings back skip dividing by it.
    bool unitScale = true;
};
static_assert(sizeof(TransformPosition) == 24 && sizeof(TransformRotationScale) == 28 && sizeof(TransformWorld) == 48);

// Memory for transforms. Chunks of 64 KB, aligned to their size, hold for 334 transforms their
// positions, then their rotations and scales, then their world values, then the objects, so a
// transform finds its values from its own address without a stored pointer. An object slot is
// four positions and two world values long, so both are found with a shift. Slots are handed out in rising addresses
// from a fresh chunk, and recycled. Chunks are never given back. Single-threaded, like the rest of the engine.
class TransformStorage {
public:
    static constexpr std::size_t kChunkBytes = 64 * 1024;
    static constexpr std::size_t kObjectBytes = 4 * sizeof(TransformPosition);
    static constexpr std::size_t kSlots = kChunkBytes / (sizeof(TransformPosition) + sizeof(TransformRotationScale) +
                                                         sizeof(TransformWorld) + kObjectBytes);
    static constexpr std::size_t kRotationScaleOffset = kSlots * sizeof(TransformPosition);
    static constexpr std::size_t kWorldOffset =
        (kRotationScaleOffset + kSlots * sizeof(TransformRotationScale) + 15) / 16 * 16;
    static constexpr std::size_t kObjectsOffset = (kWorldOffset + kSlots * sizeof(TransformWorld) + 31) / 32 * 32;
    static_assert(kObjectsOffset + kSlots * kObjectBytes <= kChunkBytes);
    static_assert(kObjectBytes == 2 * sizeof(TransformWorld));

    // Memory for one transform object of at most kObjectBytes; its values are set to the identity.
    static void* Allocate(std::size_t size);
    static void Free(void* object) noexcept;

#if defined(QUORVEL_WORLD_VALIDATION)
    // What World::Validate checks the live transforms against: whether an address is the start of
    // an object slot in one of the chunks, and the slots on the free list, sorted by address. The
    // slots the sanitizer build holds back are not among them: they are poisoned, so the
    // sanitizer itself stops at the first touch of a live transform in one.
    static bool IsObjectSlot(const void* object);
    static std::vector<const void*> FreeSlots();
#endif

    static TransformPosition& PositionOf(const void* object) {
        const auto address = reinterpret_cast<std::uintptr_t>(object);
        const std::uintptr_t inChunk = address & (kChunkBytes - 1);
        return *reinterpret_cast<TransformPosition*>(address - inChunk + ((inChunk - kObjectsOffset) >> 2));
    }
    static TransformWorld& WorldOf(const void* object) {
        const auto address = reinterpret_cast<std::uintptr_t>(object);
        const std::uintptr_t inChunk = address & (kChunkBytes - 1);
        return *reinterpret_cast<TransformWorld*>(address - inChunk + kWorldOffset + ((inChunk - kObjectsOffset) >> 1));
    }
    static TransformRotationScale& RotationScaleOf(const void* object) {
        const auto address = reinterpret_cast<std::uintptr_t>(object);
        const auto inChunk = static_cast<std::uint32_t>(address & (kChunkBytes - 1));
        // The object lies slot * 96 bytes past the first object. 96 = 32 * 3 and the division is
        // exact, so dividing by 3 is multiplying by its inverse modulo 2^32.
        const std::uint32_t slot = ((inChunk - static_cast<std::uint32_t>(kObjectsOffset)) >> 5) * kInverseOf3;
        return reinterpret_cast<TransformRotationScale*>(address - inChunk + kRotationScaleOffset)[slot];
    }

private:
    static constexpr std::uint32_t kInverseOf3 = 0xAAAAAAABu;
    static_assert(kObjectBytes == 32 * 3 && static_cast<std::uint32_t>(3u * kInverseOf3) == 1u);
    static_assert(kObjectsOffset % 32 == 0, "object slots must start on a multiple of 32 for the division");
};

}  // namespace engine
