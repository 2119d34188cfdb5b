#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The one process-wide random generator (xorshift128, so sequences are the same on every
// platform). Integer ranges exclude the upper end, float ranges include both ends.
// Tests seed it, or script the next draws: each scripted draw is a value in [0, 1] that the
// next call consumes in place of the generator (an integer range maps it onto its values).
class Random {
public:
    static void InitState(uint32_t seed);

    static float value();
    static float Range(float minInclusive, float maxInclusive);
    // [min, max); an empty range (min == max) gives min; min > max gives a value in (max, min].
    static int Range(int minInclusive, int maxExclusive);

    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Quaternion rotation();

    static void ScriptDraws(std::vector<float> draws);
    static void ClearScript();
    static std::size_t ScriptedDrawsLeft();

private:
    static uint32_t NextBits();
    static bool TakeScripted(float& draw);
};

}  // namespace engine
