#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/Random.h"

namespace QuorvelGameKit {

// How the shared values pick one entry of a non-empty list of `count` entries.

// An index beyond either end picks the nearest entry.
inline std::size_t ClampedIndex(int32_t index, std::size_t count) {
    if (index <= 0) return 0;
    const auto k = static_cast<std::size_t>(index);
    return k < count ? k : count - 1;
}

// Truncated towards zero, then clamped. The comparisons come before the conversion, which
// would be undefined for values an int cannot hold; NaN picks the first entry.
inline std::size_t ClampedIndex(float index, std::size_t count) {
    if (!(index >= 1.0f)) return 0;
    if (index >= static_cast<float>(count - 1)) return count - 1;
    return static_cast<std::size_t>(index);
}

// A random integer in [0, count) from the process-wide generator.
inline std::size_t RandomIndex(std::size_t count) {
    return static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(count)));
}

}  // namespace QuorvelGameKit
