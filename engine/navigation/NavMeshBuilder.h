#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
struct NavigationSettings;
}

namespace engine::navigation {

class NavMeshGeometry;

// Builds the walkable polygons of marked geometry with Recast, as one Detour tile. Polygons
// get their area index as area and the bit 1 << area as flags, so the query filters choose
// areas by mask.
class NavMeshBuilder {
public:
    NavMeshBuilder() = delete;

    // The most cells one mesh may span (2048 x 2048): beyond it the build is refused rather
    // than left to exhaust memory; coarser cells cover more ground.
    static constexpr int64_t kMaxCells = int64_t{2048} * 2048;

    // Detour tile data, or false with the reason. Geometry with no walkable ground builds an
    // empty mesh: true with no data.
    static bool Build(const NavMeshGeometry& geometry, const NavigationSettings& settings,
                      std::vector<unsigned char>& tileData, std::string& error);
};

}  // namespace engine::navigation
