/*
 * Turns world-space triangles into the bytes of one Detour tile. The settings are checked first
 * and converted from metres to cells; then the triangles pass through Recast's stages: height
 * field, compact field, regions, contours, polygons and detail mesh. Each stage reads what earlier
 * ones made, so their order is fixed. A stage that fails ends the build with its reason in error,
 * and the smart pointers free the intermediate Recast objects whichever way the build ends.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <fmt/core.h>

#include <cmath>
#include <memory>

#include "engine/mesh/Bounds.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/scene/ProjectSettings.h"

namespace engine::navigation {

namespace {

// The overload is picked by the pointer's type, because each Recast type has to go back through
// its own free function.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <typename T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

bool Usable(const NavigationSettings& s, std::string& error) {
    // Both cell sizes are divisors in Build, so a zero has to be stopped here.
    const bool positive = s.agentRadius > 0.0f && s.agentHeight > 0.0f && s.cellSize > 0.0f && s.cellHeight > 0.0f;
    // Infinity passes the test above, and a NaN step or slope would pass the range checks below,
    // since comparisons with NaN are false; isfinite stops both.
    const bool finite = std::isfinite(s.agentRadius) && std::isfinite(s.agentHeight) && std::isfinite(s.cellSize) &&
                        std::isfinite(s.cellHeight) && std::isfinite(s.stepHeight) && std::isfinite(s.maxSlope);
    if (!positive || !finite || s.stepHeight < 0.0f || s.maxSlope < 0.0f || s.maxSlope >= 90.0f) {
        error =
            "the navigation settings cannot build a mesh: agentRadius, agentHeight, cellSize and cellHeight must "
            "be positive, stepHeight at least 0 and maxSlope in [0, 90)";
        return false;
    }
    return true;
}

}  // namespace

bool NavMeshBuilder::Build(const NavMeshGeometry& geometry, const NavigationSettings& settings,
                           std::vector<unsigned char>& tileData, std::string& error) {
    tileData.clear();
    if (!Usable(settings, error)) return false;
    if (geometry.empty()) return true;

    rcConfig config{};
    config.cs = settings.cellSize;
    config.ch = settings.cellHeight;
    config.walkableSlopeAngle = settings.maxSlope;
    // Recast counts in cells: round the agent up (it must fit) and the step down (it must not
    // climb more than it may).
    config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
    // With a cellHeight of 0.2, an agentHeight of 1.9 needs ceil(9.5) = 10 cells, while a
    // stepHeight of 0.5 gives floor(2.5) = 2, a climb of 0.4 m.
    config.walkableClimb = static_cast<int>(std::floor(settings.stepHeight / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
    // A length of 12 m counted in cells: 48 when a cell is 0.25 m.
    config.maxEdgeLen = static_cast<int>(12.0f / config.cs);
    config.maxSimplificationError = 1.3f;
    // Region areas are counted in cells, so the ground they cover changes with the square of
    // cellSize: 64 cells are 4 square metres at 0.25 m but 1 at 0.125 m.
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    // Detour's polygons have a fixed capacity, and dtCreateNavMeshData refuses input with more
    // corners than that.
    config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    config.detailSampleDist = 6.0f * config.cs;
    config.detailSampleMaxError = config.ch;

    const Bounds box = geometry.bounds();
    const float boundsMin[3] = {box.min.x, box.min.y, box.min.z};
    const float boundsMax[3] = {box.max.x, box.max.y, box.max.z};
    rcVcopy(config.bmin, boundsMin);
    rcVcopy(config.bmax, boundsMax);
    // The cells are counted in double before rcCalcGridSize stores them as int, so a huge span is
    // refused instead of overflowing. 100 m of 0.25 m cells counts as 401 columns.
    const double columns = std::ceil((box.max.x - box.min.x) / config.cs) + 1.0;
    const double rows = std::ceil((box.max.z - box.min.z) / config.cs) + 1.0;
    // The negated comparison also refuses a NaN product, which a plain "greater than" would let
    // through.
    if (!(columns * rows <= static_cast<double>(kMaxCells))) {
        error = fmt::format(
            "the marked geometry spans {:.0f} x {:.0f} m, {:.0f} x {:.0f} cells of {} m: more than the "
            "{} cells one navigation mesh may have; raise navigation.cellSize",
            box.max.x - box.min.x, box.max.z - box.min.z, columns, rows, config.cs, kMaxCells);
        return false;
    }
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);

    // False turns Recast's own logging and timers off; failures show in the return values and are
    // reported through fail.
    rcContext context(false);
    const auto fail = [&error](const char* step) {
        error = fmt::format("Recast could not {}", step);
        return false;
    };
    const float* vertices = geometry.vertices().data();
    const int vertexCount = static_cast<int>(geometry.vertexCount());
    const int* triangles = geometry.triangles().data();
    const int triangleCount = static_cast<int>(geometry.triangleCount());
    // A copy, because the next call sets the area of triangles that are too steep or face down to
    // 0, the same id as an obstacle. They stay in the height field as solid, but nothing walks on
    // them.
    std::vector<unsigned char> areas(geometry.areas());
    rcClearUnwalkableTriangles(&context, config.walkableSlopeAngle, vertices, vertexCount, triangles, triangleCount,
                               areas.data());

    RecastPtr<rcHeightfield> heightfield(rcAllocHeightfield());
    if (!heightfield || !rcCreateHeightfield(&context, *heightfield, config.width, config.height, config.bmin,
                                             config.bmax, config.cs, config.ch))
        return fail("make its height field");
    // Where merging spans have tops within walkableClimb of each other, the larger area id is
    // kept, so walkable ground wins over an obstacle at the same height.
    if (!rcRasterizeTriangles(&context, vertices, vertexCount, triangles, areas.data(), triangleCount, *heightfield,
                              config.walkableClimb))
        return fail("rasterize the geometry");
    // This filter makes low obstacles walkable again, so it has to run before the other two; after
    // them it could restore spans they had rejected for a ledge or for lack of headroom.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *heightfield);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *heightfield);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *heightfield);

    RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *heightfield, *compact))
        return fail("compact its height field");
    // The later stages read only the compact field, so the height field's memory is given back
    // before they allocate.
    heightfield.reset();
    // Taking the radius off the borders here lets path queries treat the agent as a point. A
    // radius of 0.6 with 0.25 m cells removes ceil(2.4) = 3 cells.
    if (!rcErodeWalkableArea(&context, config.walkableRadius, *compact)) return fail("erode by the agent radius");
    // rcBuildRegions grows its regions from this distance field, so it cannot run first.
    if (!rcBuildDistanceField(&context, *compact)) return fail("build its distance field");
    if (!rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea))
        return fail("build regions");

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours))
        return fail("trace contours");
    RecastPtr<rcPolyMesh> polygons(rcAllocPolyMesh());
    if (!polygons || !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polygons))
        return fail("build polygons (too many vertices for one mesh?)");
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&context, *polygons, *compact, config.detailSampleDist,
                                          config.detailSampleMaxError, *detail))
        return fail("build the detail mesh");
    // Success with no data, as for empty geometry. It has to end here, because dtCreateNavMeshData
    // fails when there are no polygons.
    if (polygons->npolys == 0) return true;

    // Recast leaves every polygon's flags at 0, which Detour's filters reject: each polygon's
    // flag is the bit of its area, and its area the index the geometry gave (stored one up).
    for (int i = 0; i < polygons->npolys; ++i) {
        // Area index 3 arrives as 4 and leaves as area 3 with flag 1 << 3 = 8. The test keeps a 0
        // from becoming a shift by -1. Flags have 16 bits, so indices must stay within 0..15.
        const int index = polygons->areas[i] > 0 ? polygons->areas[i] - 1 : 0;
        polygons->areas[i] = static_cast<unsigned char>(index);
        polygons->flags[i] = static_cast<unsigned short>(1u << index);
    }

    dtNavMeshCreateParams params{};
    params.verts = polygons->verts;
    params.vertCount = polygons->nverts;
    params.polys = polygons->polys;
    params.polyAreas = polygons->areas;
    params.polyFlags = polygons->flags;
    params.polyCount = polygons->npolys;
    params.nvp = polygons->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour takes the agent's sizes in metres, so these are the settings themselves and not the
    // cell counts given to Recast.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.stepHeight;
    // The polygon vertices are cell coordinates counted from this corner; Detour needs it together
    // with cs and ch to turn them back into positions.
    rcVcopy(params.bmin, polygons->bmin);
    rcVcopy(params.bmax, polygons->bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return fail("turn its polygons into a navigation mesh");
    // The bytes come from Detour's allocator, so they are copied into the caller's vector and
    // handed back with dtFree.
    tileData.assign(data, data + size);
    dtFree(data);
    return true;
}

}  // namespace engine::navigation
