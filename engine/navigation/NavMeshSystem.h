#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshPath.h"

namespace engine {
struct NavigationSettings;
}

namespace engine::navigation {

class NavMeshSource;

// The navigation mesh of one world. It is built from the geometry its enabled NavMeshSources
// mark, with the project's navigation settings (the defaults when the world has no asset
// database), lazily: before a query, when a fingerprint of everything it is built from (the
// sources, the objects' transforms, the meshes' revisions, the colliders, the settings) differs
// from the last build's. So scenes loaded from files and scenes built in code are covered
// alike, and nothing is built for a world that never asks for a path.
class NavMeshSystem final : public WorldSystem {
public:
    NavMeshSystem();
    ~NavMeshSystem() override;
    NavMeshSystem(const NavMeshSystem&) = delete;
    NavMeshSystem& operator=(const NavMeshSystem&) = delete;

    void Register(NavMeshSource& source);
    void Unregister(NavMeshSource& source);

    // Builds the mesh if its geometry changed since the last build; true when there is a mesh
    // with polygons to query. A failed build logs why once, and is tried again only after a
    // change.
    bool EnsureBuilt();
    // Builds on the next query even when nothing seems changed.
    void MarkDirty() { dirty_ = true; }

    bool CalculatePath(const Vector3& from, const Vector3& to, int32_t areaMask, NavMeshPath& path);

    int32_t polygonCount() const { return polygonCount_; }
    // How many times the mesh has been built: a query after no change builds nothing.
    int32_t buildCount() const { return buildCount_; }
    const std::string& lastError() const { return lastError_; }

    void OnWorldShutdown() override;

    // The Detour side, defined where Detour is included.
    struct Detour;

private:
    static const NavigationSettings& CurrentSettings();
    uint64_t Fingerprint(const NavigationSettings& settings) const;
    void Build(const NavigationSettings& settings);

    std::vector<Ref<NavMeshSource>> sources_;
    std::unique_ptr<Detour> detour_;
    uint64_t builtFingerprint_ = 0;
    bool built_ = false;
    bool dirty_ = true;
    int32_t polygonCount_ = 0;
    int32_t buildCount_ = 0;
    std::string lastError_;
};

}  // namespace engine::navigation
