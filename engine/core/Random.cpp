/*
 * Draws floats, integers, points and rotations from one process-wide state. A draw asks
 * TakeScripted first, so a queued value stands in for the generator's and leaves its four words
 * untouched; NextBits advances them only when the queue is empty. InitState also drops queued
 * draws, so seed first and script afterwards.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace engine {
namespace {

struct State {
    uint32_t x = 123456789, y = 362436069, z = 521288629, w = 88675123;
    std::deque<float> script;
};

State& TheState() {
    static State state;
    return state;
}

constexpr uint32_t kMantissaMask = 0x7FFFFF;

}  // namespace

void Random::InitState(uint32_t seed) {
    State& s = TheState();
    // Spread the seed over the four words the usual way (a multiplicative LCG step per word).
    s.x = seed;
    s.y = s.x * 1812433253u + 1u;
    s.z = s.y * 1812433253u + 1u;
    s.w = s.z * 1812433253u + 1u;
    // NextBits maps an all-zero state to itself and would return 0 for ever, so one word must be
    // non-zero.
    if ((s.x | s.y | s.z | s.w) == 0) s.w = 1;
    s.script.clear();
}

uint32_t Random::NextBits() {
    State& s = TheState();
    const uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

bool Random::TakeScripted(float& draw) {
    State& s = TheState();
    if (s.script.empty()) return false;
    draw = std::clamp(s.script.front(), 0.0f, 1.0f);
    s.script.pop_front();
    return true;
}

float Random::value() {
    float draw;
    if (TakeScripted(draw)) return draw;
    // 23 bits fit a float exactly, and dividing by the mask itself lets the result reach 1.0.
    return static_cast<float>(NextBits() & kMantissaMask) / static_cast<float>(kMantissaMask);
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float t = value();
    return minInclusive + (maxInclusive - minInclusive) * t;
}

int Random::Range(int minInclusive, int maxExclusive) {
    // Takes no draw, and keeps a width of 0 out of the modulo below.
    if (minInclusive == maxExclusive) return minInclusive;
    // 64 bits hold the distance between any two ints. Range(5, 2) has width 3, so offsets 0 to 2
    // give 5, 4 and 3.
    const int64_t span = int64_t{maxExclusive} - minInclusive;
    const uint64_t width = static_cast<uint64_t>(span < 0 ? -span : span);
    uint64_t offset;
    float draw;
    // With width 4 a scripted 0.5 gives offset 2, and 1.0 gives 4, which is cut to 3.
    if (TakeScripted(draw))
        offset = std::min(static_cast<uint64_t>(draw * static_cast<float>(width)), width - 1);
    else
        offset = NextBits() % width;
    return span > 0 ? static_cast<int>(minInclusive + static_cast<int64_t>(offset))
                    : static_cast<int>(minInclusive - static_cast<int64_t>(offset));
}

Vector2 Random::insideUnitCircle() {
    const float angle = value() * 2.0f * 3.14159265358979f;
    // Area grows with the square of the radius, so the root spreads points evenly: a draw of 0.25
    // gives radius 0.5.
    const float radius = std::sqrt(value());
    return Vector2(std::cos(angle) * radius, std::sin(angle) * radius);
}

Vector3 Random::onUnitSphere() {
    const float z = Range(-1.0f, 1.0f);
    const float angle = value() * 2.0f * 3.14159265358979f;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return Vector3(r * std::cos(angle), r * std::sin(angle), z);
}

Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

Quaternion Random::rotation() {
    return Quaternion::Euler(Range(0.0f, 360.0f), Range(0.0f, 360.0f), Range(0.0f, 360.0f));
}

void Random::ScriptDraws(std::vector<float> draws) {
    auto& script = TheState().script;
    script.insert(script.end(), draws.begin(), draws.end());
}

void Random::ClearScript() { TheState().script.clear(); }

std::size_t Random::ScriptedDrawsLeft() { return TheState().script.size(); }

}  // namespace engine
