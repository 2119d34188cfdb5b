/*
 * Translates between layer names and layer indices through one process-wide table of names, filled
 * with the built-in set on first use and replaceable as a whole.
 */
#include "engine/core/LayerMask.h"

namespace engine {
namespace {

std::array<std::string, LayerMask::kLayerCount> BuiltInNames() {
    std::array<std::string, LayerMask::kLayerCount> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = BuiltInNames();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold an empty string, so with the built-in table an empty query would
    // otherwise match layer 3.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < kLayerCount ? Names()[static_cast<size_t>(layer)] : none;
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    // Unknown names add no bit. With the built-in table, "Water" and "UI" give 16 | 32 = 48. The
    // unsigned shift lets layer 31 reach the sign bit.
    for (std::string_view name : names)
        if (int layer = NameToLayer(name); layer >= 0) mask.value |= int32_t(uint32_t{1} << layer);
    return mask;
}

void LayerMask::SetLayerNames(const std::array<std::string, kLayerCount>& names) { Names() = names; }
void LayerMask::ResetLayerNames() { Names() = BuiltInNames(); }

}  // namespace engine
