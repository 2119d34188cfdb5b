/*
 * Answers path queries on a Detour mesh that is built only when a query needs it. Sources register
 * and unregister themselves, which by itself builds nothing. Each query first passes through
 * EnsureBuilt, which hashes the settings and the sources' geometry and calls Build when the result
 * differs from that of the last build. Build gathers the parts, has NavMeshBuilder make the tile
 * and sets detour_ only once mesh and query are both ready, so a null detour_ means there is
 * nothing to search.
 */
#include "engine/navigation/NavMeshSystem.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/mesh/Mesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/ProjectSettings.h"

namespace engine::navigation {

struct NavMeshSystem::Detour {
    // Detour works on the tile data in place, so it lives as long as the mesh.
    std::vector<unsigned char> tileData;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    int maxPolygons = 0;

    // This body runs before the members are destroyed, so tileData still exists while the mesh is
    // freed. The query points into the mesh and goes first. Both calls accept null, as Build may
    // drop a half-made object.
    ~Detour() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

namespace {

// FNV-1a over the bytes of plain values.
class Fingerprinter {
public:
    template <typename T>
    void Add(const T& value) {
        // Only the value's own bytes are hashed, so a type that holds its content behind a pointer
        // must not get in.
        static_assert(std::is_trivially_copyable_v<T>);
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        // Bytes are compared rather than values: 0.0f and -0.0f give different hashes, which costs
        // no more than a rebuild.
        for (unsigned char byte : bytes) hash_ = (hash_ ^ byte) * 1099511628211ull;
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 14695981039346656037ull;
};

// Shared by Fingerprint and Build, so that the hash covers the same sources the build uses.
bool Contributes(const NavMeshSource& source) { return source.enabled() && source.gameObject()->activeInHierarchy(); }

}  // namespace

// These stand after the definition of Detour, so the code that destroys detour_ sees the complete
// type.
NavMeshSystem::NavMeshSystem() = default;
NavMeshSystem::~NavMeshSystem() = default;

void NavMeshSystem::Register(NavMeshSource& source) {
    const Ref<NavMeshSource> handle(&source);
    // A source registered twice is kept once; a second entry would add its geometry twice.
    if (std::find(sources_.begin(), sources_.end(), handle) == sources_.end()) sources_.push_back(handle);
}

void NavMeshSystem::Unregister(NavMeshSource& source) { std::erase(sources_, Ref<NavMeshSource>(&source)); }

const NavigationSettings& NavMeshSystem::CurrentSettings() {
    // Static because the function returns a reference, which has to outlive the call when the
    // world has no AssetDatabase.
    static const NavigationSettings defaults;
    const AssetDatabase* assets = World::FindSystem<AssetDatabase>();
    return assets ? assets->settings().navigation : defaults;
}

// Walks the same parts as Build, in the same order, so moving, adding or removing a piece changes
// the result. Anything new that Build comes to depend on has to be added here, or queries would
// keep using the old mesh.
uint64_t NavMeshSystem::Fingerprint(const NavigationSettings& settings) const {
    Fingerprinter print;
    print.Add(settings.agentRadius);
    print.Add(settings.agentHeight);
    print.Add(settings.maxSlope);
    print.Add(settings.stepHeight);
    print.Add(settings.cellSize);
    print.Add(settings.cellHeight);
    for (const Ref<NavMeshSource>& handle : sources_) {
        const NavMeshSource* source = handle.Get();
        if (!source || !Contributes(*source)) continue;
        print.Add(source->GetInstanceID());
        print.Add(source->GeometryArea());
        print.Add(source->includeChildren);
        print.Add(source->useMeshes);
        print.Add(source->useColliders);
        source->ForEachPart([&print](const NavMeshSource::Part& part) {
            print.Add(part.kind);
            print.Add(part.localToWorld.m);
            print.Add(part.center);
            print.Add(part.size);
            // The revision stands for the mesh's content, which would be slow to hash on each
            // query. Vertices moved directly, without MarkModified, therefore go unnoticed.
            if (part.mesh) {
                print.Add(part.mesh->GetInstanceID());
                print.Add(part.mesh->revision());
                print.Add(part.mesh->vertexCount());
                print.Add(part.mesh->triangleCount());
            }
        });
    }
    return print.value();
}

bool NavMeshSystem::EnsureBuilt() {
    // Handles whose source no longer lives are dropped before the hash and the build go through
    // the list.
    std::erase_if(sources_, [](const Ref<NavMeshSource>& source) { return !source.IsLive(); });
    const NavigationSettings& settings = CurrentSettings();
    const uint64_t fingerprint = Fingerprint(settings);
    // built_ makes the first query build even if the hash happens to equal the initial
    // builtFingerprint_.
    if (dirty_ || !built_ || fingerprint != builtFingerprint_) {
        Build(settings);
        // Stored after a failed build as well, so the same input is not built and logged again on
        // each query.
        builtFingerprint_ = fingerprint;
        built_ = true;
        dirty_ = false;
    }
    return detour_ != nullptr;
}

void NavMeshSystem::Build(const NavigationSettings& settings) {
    ++buildCount_;
    // The old mesh goes first, so a build that fails leaves none rather than one that no longer
    // matches the world.
    detour_.reset();
    polygonCount_ = 0;
    lastError_.clear();

    NavMeshGeometry geometry;
    for (const Ref<NavMeshSource>& handle : sources_) {
        const NavMeshSource* source = handle.Get();
        if (!source || !Contributes(*source)) continue;
        const uint8_t area = source->GeometryArea();
        source->ForEachPart([&](const NavMeshSource::Part& part) {
            if (part.kind == NavMeshSource::Part::Kind::Box)
                return geometry.AddBox(part.center, part.size, part.localToWorld, area);
            // AddMesh copies indices unchecked and Recast looks vertices up by them, so a broken
            // mesh is left out here while the other parts still count.
            std::string why;
            if (part.mesh->IsValidSurface(why))
                geometry.AddMesh(*part.mesh, part.localToWorld, area);
            else
                Log::Warning("navigation mesh: the mesh '{}' of '{}' is left out: {}", part.mesh->name(),
                             source->gameObject()->name(), why);
        });
    }

    auto made = std::make_unique<Detour>();
    if (!NavMeshBuilder::Build(geometry, settings, made->tileData, lastError_)) {
        Log::Error("navigation mesh not built: {}", lastError_);
        return;
    }
    if (made->tileData.empty()) return;  // no walkable ground: every query answers "no path"
    made->mesh = dtAllocNavMesh();
    made->query = dtAllocNavMeshQuery();
    // With flags 0 Detour does not take ownership of the bytes; they stay in tileData. The vector
    // must not be resized from here on.
    if (!made->mesh || !made->query ||
        dtStatusFailed(made->mesh->init(made->tileData.data(), static_cast<int>(made->tileData.size()), 0))) {
        lastError_ = "Detour refused the built mesh";
        Log::Error("navigation mesh not built: {}", lastError_);
        return;
    }
    const dtNavMesh& mesh = *made->mesh;
    // The mesh was initialised from a single tile, which sits at index 0.
    const dtMeshTile* tile = mesh.getTile(0);
    polygonCount_ = tile && tile->header ? tile->header->polyCount : 0;
    made->maxPolygons = std::max(polygonCount_, 1);
    // One search node per polygon is all a path search can need, but Detour sizes its node hash
    // from the count and breaks on tiny ones; it allows up to 65535.
    const int searchNodes = std::clamp(polygonCount_, 64, 65535);
    if (dtStatusFailed(made->query->init(made->mesh, searchNodes))) {
        lastError_ = "Detour could not prepare path queries";
        Log::Error("navigation mesh not built: {}", lastError_);
        return;
    }
    detour_ = std::move(made);
}

bool NavMeshSystem::CalculatePath(const Vector3& from, const Vector3& to, int32_t areaMask, NavMeshPath& path) {
    // Sets PathInvalid at the start, so the early returns below need not set a status.
    path.ClearCorners();
    if (!EnsureBuilt()) return false;
    const NavigationSettings& settings = CurrentSettings();
    dtNavMeshQuery& query = *detour_->query;
    dtQueryFilter filter;
    // Bit i of the mask meets the flag 1 << i that the builder gave area i: a mask of 5 admits
    // areas 0 and 2, and AllAreas (-1) becomes 0xffff.
    filter.setIncludeFlags(static_cast<unsigned short>(static_cast<uint32_t>(areaMask) & 0xffffu));
    filter.setExcludeFlags(0);
    // Detour takes half extents: a radius of 0.5 searches 1 m to each side of the point.
    const float reach[3] = {2.0f * settings.agentRadius, settings.agentHeight, 2.0f * settings.agentRadius};
    const float start[3] = {from.x, from.y, from.z};
    const float end[3] = {to.x, to.y, to.z};
    dtPolyRef startPolygon = 0, endPolygon = 0;
    float startPoint[3], endPoint[3];
    // A search that finds nothing in reach still succeeds, with polygon 0, so both the status and
    // the polygon are tested.
    if (dtStatusFailed(query.findNearestPoly(start, reach, &filter, &startPolygon, startPoint)) || !startPolygon)
        return false;
    if (dtStatusFailed(query.findNearestPoly(end, reach, &filter, &endPolygon, endPoint)) || !endPolygon) return false;

    // A path visits a polygon at most once, so room for all of them is enough.
    std::vector<dtPolyRef> polygons(static_cast<std::size_t>(detour_->maxPolygons));
    int polygonCount = 0;
    const dtStatus found = query.findPath(startPolygon, endPolygon, startPoint, endPoint, &filter, polygons.data(),
                                          &polygonCount, detour_->maxPolygons);
    if (dtStatusFailed(found) || polygonCount == 0) return false;
    // Detour answers "success" for a way to the nearest reachable polygon as well: that is no
    // path to the end.
    if (dtStatusDetail(found, DT_PARTIAL_RESULT) || polygons[polygonCount - 1] != endPolygon) {
        path.status = NavMeshPathStatus::PathPartial;
        return false;
    }

    // Room for both ends and one bend per polygon: 3 polygons get 5 corners, or 15 floats.
    const int maxCorners = polygonCount + 2;
    std::vector<float> corners(static_cast<std::size_t>(maxCorners) * 3);
    int cornerCount = 0;
    // Detour may be given null for the corner flags and polygons, which are not needed here.
    // Option 0 returns only the bends, not each polygon edge crossed.
    if (dtStatusFailed(query.findStraightPath(startPoint, endPoint, polygons.data(), polygonCount, corners.data(),
                                              nullptr, nullptr, &cornerCount, maxCorners, 0)))
        return false;
    path.corners.reserve(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i)
        path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    // Set last, so a failure in findStraightPath still leaves PathInvalid and no corners.
    path.status = NavMeshPathStatus::PathComplete;
    return true;
}

void NavMeshSystem::OnWorldShutdown() {
    detour_.reset();
    sources_.clear();
}

}  // namespace engine::navigation
