#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

// A transform's local values, kept apart from the transform object in two arrays packed with
// those of the transforms made around it: the parent and the position, which a frame that moves
// many objects reads and writes (24 bytes per object), and the rotation and scale (28 bytes).
struct TransformPosition {
    Transform* parent = nullptr;
    Vector3 localPosition = Vector3::zero();
};
struct TransformRotationScale {
    Quaternion localRotation = Quaternion::identity();
    Vector3 localScale = Vector3::one();
};
static_assert(sizeof(TransformPosition) == 24 && sizeof(TransformRotationScale) == 28);

// Memory for transforms. Chunks of 64 KB, aligned to their size, hold for 442 transforms their
// positions, then their rotations and scales, then the objects, so a transform finds its values
// from its own address without a stored pointer. An object slot is four positions long, so a
// position is found with a shift. Slots are handed out in rising addresses from a fresh chunk,
// and recycled. Chunks are never given back. Single-threaded, like the rest of the engine.
class TransformStorage {
public:
    static constexpr std::size_t kChunkBytes = 64 * 1024;
    static constexpr std::size_t kObjectBytes = 4 * sizeof(TransformPosition);
    static constexpr std::size_t kSlots =
        kChunkBytes / (sizeof(TransformPosition) + sizeof(TransformRotationScale) + kObjectBytes);
    static constexpr std::size_t kRotationScaleOffset = kSlots * sizeof(TransformPosition);
    static constexpr std::size_t kObjectsOffset =
        (kRotationScaleOffset + kSlots * sizeof(TransformRotationScale) + 31) / 32 * 32;
    static_assert(kObjectsOffset + kSlots * kObjectBytes <= kChunkBytes);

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
