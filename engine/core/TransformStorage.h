#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

// What a transform is relative to its parent. Kept apart from the transform object, packed with
// the poses of the transforms made around it: a frame that moves many objects reads and writes
// only these 48 bytes per object, not the whole object.
struct TransformPose {
    Transform* parent = nullptr;
    Vector3 localPosition = Vector3::zero();
    Quaternion localRotation = Quaternion::identity();
    Vector3 localScale = Vector3::one();
};
static_assert(sizeof(TransformPose) == 48);

// Memory for transforms. Chunks of 64 KB, aligned to their size, hold the poses of 512
// transforms followed by the 512 objects, so a transform finds its pose from its own address
// without a stored pointer. Slots are handed out in rising addresses from a fresh chunk, and
// recycled. Chunks are never given back. Single-threaded, like the rest of the engine.
class TransformStorage {
public:
    static constexpr std::size_t kChunkBytes = 64 * 1024;
    static constexpr std::size_t kSlots = 512;
    static constexpr std::size_t kObjectBytes = 80;
    static constexpr std::size_t kObjectsOffset = kSlots * sizeof(TransformPose);
    static_assert(kObjectsOffset + kSlots * kObjectBytes == kChunkBytes);

    // Memory for one transform object of at most kObjectBytes; its pose is set to the identity.
    static void* Allocate(std::size_t size);
    static void Free(void* object) noexcept;

    static TransformPose& PoseOf(const void* object) {
        const auto address = reinterpret_cast<std::uintptr_t>(object);
        const auto inChunk = static_cast<std::uint32_t>(address & (kChunkBytes - 1));
        // The object lies slot * 80 bytes past the first object. 80 = 16 * 5 and the division is
        // exact, so dividing by 5 is multiplying by its inverse modulo 2^32: no division and no
        // wide multiply on every access to a pose.
        const std::uint32_t slot = ((inChunk - kObjectsOffset) >> 4) * kInverseOf5;
        return reinterpret_cast<TransformPose*>(address - inChunk)[slot];
    }

private:
    static constexpr std::uint32_t kInverseOf5 = 0xCCCCCCCDu;
    static_assert(kObjectBytes == 16 * 5 && static_cast<std::uint32_t>(5u * kInverseOf5) == 1u);
};

}  // namespace engine
