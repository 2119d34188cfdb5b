#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of layers (bit i = layer i). Layer names come from the project settings.
struct LayerMask {
    int32_t value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(int32_t bits) : value(bits) {}
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && ((value >> layer) & 1) != 0; }
    friend constexpr bool operator==(LayerMask a, LayerMask b) { return a.value == b.value; }

    static constexpr int kLayerCount = 32;
    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    static LayerMask GetMask(std::initializer_list<std::string_view> names);

    // The process-wide layer names; the built-in ones until project settings replace them.
    static void SetLayerNames(const std::array<std::string, kLayerCount>& names);
    static void ResetLayerNames();
};

}  // namespace engine
