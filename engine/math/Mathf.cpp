/*
 * Implements the scalar helpers too long for the header: list minimum and maximum, angle stepping,
 * damped smoothing, rounding, powers of two and gradient noise. The functions keep no state
 * between calls; SmoothDamp carries its velocity in the caller's variable. The noise hashes the
 * corners of a lattice cell through a fixed table and blends the four corner gradients.
 */
#include "engine/math/Mathf.h"

#include <array>
#include <bit>
#include <cassert>
#include <cstdint>

namespace engine {

namespace {

// Ken Perlin's reference permutation; the noise values depend on this exact order.
constexpr std::array<std::uint8_t, 256> kPermutation = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// With 256 entries and 256 possible byte values, finding no duplicate proves that every value is
// present.
constexpr bool IsPermutation(const std::array<std::uint8_t, 256>& table) {
    std::array<bool, 256> seen{};
    for (const std::uint8_t value : table) {
        if (seen[value]) {
            return false;
        }
        seen[value] = true;
    }
    return true;
}
static_assert(IsPermutation(kPermutation), "the noise table must hold each byte exactly once");

// The mask wraps the index, so callers may pass sums such as cellX + 1 = 256, which reads entry 0.
int Hash(int index) { return kPermutation[static_cast<std::size_t>(index & 255)]; }

// Lattice coordinate of the cell containing v, reduced to the table's period before the cast
// so that huge inputs cannot overflow int.
int LatticeCell(double v) {
    // Flooring the quotient keeps the result in 0 to 255 for negative cells too: -1.5 is in cell
    // -2, which becomes -2 + 256 = 254.
    const double cell = std::floor(v);
    return static_cast<int>(cell - 256.0 * std::floor(cell / 256.0));
}

// Quintic ease whose first and second derivatives are zero at 0 and 1, so neighbouring cells join
// without visible creases.
double Fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

// The low four hash bits choose a direction and the result is its dot product with the offset (x,
// y). A zero offset gives 0, which is why lattice points end up at 0.5.
double Gradient(int hash, double x, double y) {
    // The improved-noise gradient set (cube edge midpoints) with z = 0.
    const int h = hash & 15;
    const double u = h < 8 ? x : y;
    const double v = h < 4 ? y : (h == 12 || h == 14 ? x : 0.0);
    return ((h & 1) == 0 ? u : -u) + ((h & 2) == 0 ? v : -v);
}

double LerpD(double a, double b, double t) { return a + t * (b - a); }

}  // namespace

float Mathf::Min(std::initializer_list<float> values) {
    if (values.size() == 0) {
        return 0.0f;
    }
    float result = *values.begin();
    for (const float v : values) {
        result = Min(result, v);
    }
    return result;
}

int Mathf::Min(std::initializer_list<int> values) {
    if (values.size() == 0) {
        return 0;
    }
    int result = *values.begin();
    for (const int v : values) {
        result = Min(result, v);
    }
    return result;
}

// Starts from the first element, not from 0, so an all-negative list works: {-3, -5} gives -3.
float Mathf::Max(std::initializer_list<float> values) {
    if (values.size() == 0) {
        return 0.0f;
    }
    float result = *values.begin();
    for (const float v : values) {
        result = Max(result, v);
    }
    return result;
}

int Mathf::Max(std::initializer_list<int> values) {
    if (values.size() == 0) {
        return 0;
    }
    int result = *values.begin();
    for (const int v : values) {
        result = Max(result, v);
    }
    return result;
}

// From 350 to 10 the difference -340 repeats to 20, so t = 0.5 gives 360. A half turn of exactly
// 180 stays positive.
float Mathf::LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return a + delta * Clamp01(t);
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    // Steps along the unwrapped shortest turn, so the result may leave [0, 360): 350 towards 10 by
    // at most 15 gives 365. Within reach it returns target exactly as passed, here 10.
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Critically damped spring from Game Programming Gems 4 (ch. 1.10): the polynomial is a
    // cheap approximation of exp(-omega * dt) that stays stable for large steps.
    smoothTime = Max(0.0001f, smoothTime);
    // The lower bound on smoothTime keeps this division finite.
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float originalTarget = target;
    // Limits the distance still to cover, which limits the speed: maxSpeed 2 with smoothTime 0.5
    // allows a gap of 1. The target is then moved to match, so the original is kept for the
    // overshoot test.
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    // From 0 towards 10 at rest, with smoothTime 1, no speed cap and deltaTime 0.5, decay is about
    // 0.368, output about 2.63 and the new velocity about 7.37.
    float output = target + (change + temp) * decay;

    // The approximation can step past the target; land on it and stop instead.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::Round(float f) {
    float result = std::floor(f);
    const float fraction = f - result;  // exact for every finite float
    // An exact half goes up only from an odd floor. For -2.5 the floor is -3, whose remainder is
    // -1, so the result is -2.
    if (fraction > 0.5f || (fraction == 0.5f && std::fmod(result, 2.0f) != 0.0f)) {
        result += 1.0f;
    }
    return result;
}

int Mathf::NextPowerOfTwo(int value) {
    // Above 2^30 the next power is 2^31, which does not fit in int.
    assert(value <= (1 << 30));
    if (value <= 1) {
        return 1;
    }
    return static_cast<int>(std::bit_ceil(static_cast<unsigned>(value)));
}

int Mathf::ClosestPowerOfTwo(int value) {
    if (value <= 1) {
        return 1;
    }
    const int next = NextPowerOfTwo(value);
    const int previous = next >> 1;
    // For 5 the distances are 1 and 3, giving 4. An exact power is its own next, at distance 0,
    // and is returned unchanged. The 2^30 limit of NextPowerOfTwo applies here too.
    return value - previous < next - value ? previous : next;
}

float Mathf::PerlinNoise(float x, float y) {
    // Infinity and NaN have no lattice cell and could not be cast to int, so they get the mid
    // value.
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return 0.5f;
    }
    const double px = x;
    const double py = y;
    const int cellX = LatticeCell(px);
    const int cellY = LatticeCell(py);
    const double fx = px - std::floor(px);
    const double fy = py - std::floor(py);
    const double u = Fade(fx);
    const double v = Fade(fy);

    // Chains the hash over x and then y; a and b belong to the left and right columns, and adding
    // 1 selects the upper corner.
    const int a = Hash(cellX) + cellY;
    const int b = Hash(cellX + 1) + cellY;
    // Each corner's gradient takes the offset measured from that corner, hence fx - 1.0 on the
    // right and fy - 1.0 on top.
    const double bottom = LerpD(Gradient(Hash(Hash(a)), fx, fy), Gradient(Hash(Hash(b)), fx - 1.0, fy), u);
    const double top =
        LerpD(Gradient(Hash(Hash(a + 1)), fx, fy - 1.0), Gradient(Hash(Hash(b + 1)), fx - 1.0, fy - 1.0), u);
    const double noise = LerpD(bottom, top, v);
    return Clamp01(static_cast<float>((noise + 1.0) * 0.5));
}

}  // namespace engine
