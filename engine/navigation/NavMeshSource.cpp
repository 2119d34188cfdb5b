/*
 * Describes the geometry that one marked object adds to the navigation mesh. Enabling and
 * disabling only enter the source in the world's NavMeshSystem or take it out; no geometry is
 * stored here. The system calls ForEachPart when it needs the pieces, both to detect changes and
 * to build, and the walk reads the objects' present meshes, colliders and transforms each time.
 * GeometryArea gives the id that goes with all those pieces.
 */
#include "engine/navigation/NavMeshSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/mesh/Mesh.h"
#include "engine/navigation/NavMeshSystem.h"
#include "engine/physics3d/BoxCollider3D.h"
#include "engine/physics3d/CapsuleCollider3D.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/MeshCollider3D.h"
#include "engine/physics3d/SphereCollider3D.h"
#include "engine/reflection/Reflector.h"
#include "engine/rendering/MeshFilter.h"

namespace engine::navigation {

namespace {

// Tries each component for a known collider shape, so an object with several colliders yields
// several parts. The box shapes keep Part's default kind, and the collider's centre stays in local
// space beside the matrix.
void VisitColliders(const GameObject& object, const Matrix4x4& matrix,
                    const std::function<void(const NavMeshSource::Part&)>& visit) {
    using Part = NavMeshSource::Part;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const auto* collider = dynamic_cast<const Collider3D*>(object.ComponentAt(i));
        if (!collider || !collider->IsAlive() || !collider->enabled() || collider->isTrigger) continue;
        Part part;
        part.localToWorld = matrix;
        part.center = collider->center;
        if (const auto* box = dynamic_cast<const BoxCollider3D*>(collider)) {
            part.size = box->size;
        } else if (const auto* sphere = dynamic_cast<const SphereCollider3D*>(collider)) {
            part.size = Vector3::one() * (2.0f * sphere->radius);
        } else if (const auto* capsule = dynamic_cast<const CapsuleCollider3D*>(collider)) {
            const float across = 2.0f * capsule->radius;
            part.size = Vector3(across, across, across);
            // The check keeps an odd direction from indexing outside the vector, leaving a cube. A
            // radius of 0.5, height 2 and direction 1 give (1, 2, 1); a height below the diameter
            // counts as the diameter.
            if (capsule->direction >= 0 && capsule->direction <= 2)
                part.size[capsule->direction] = std::max(capsule->height, across);
        } else if (const auto* meshCollider = dynamic_cast<const MeshCollider3D*>(collider)) {
            const Mesh* mesh = meshCollider->sharedMesh.Get();
            // A collider without a mesh, like one of an unlisted type below, adds no part.
            if (!mesh) continue;
            part.kind = Part::Kind::Mesh;
            part.mesh = mesh;
        } else {
            continue;
        }
        visit(part);
    }
}

}  // namespace

void NavMeshSource::ForEachPart(const std::function<void(const Part&)>& visit) const {
    // A lambda cannot name itself, so it receives itself as the first argument in order to
    // recurse.
    auto walk = [&](auto& self, const GameObject& object, bool isOwn) -> void {
        // Returning here also leaves out everything below the inactive object.
        if (!object.activeInHierarchy()) return;
        if (!isOwn) {
            // Without this test a nested source's branch would be added twice, perhaps with two
            // areas. A disabled nested source does not count, so its branch stays with this one.
            const NavMeshSource* own = object.GetComponent<NavMeshSource>();
            if (own && own->enabled()) return;  // that source adds this branch itself
        }
        const Transform& transform = *object.transform();
        const Matrix4x4 matrix = transform.localToWorldMatrix();
        if (useMeshes) {
            const auto* filter = object.GetComponent<MeshFilter>();
            if (const Mesh* mesh = filter ? filter->sharedMesh.Get() : nullptr) {
                Part part;
                part.kind = Part::Kind::Mesh;
                part.localToWorld = matrix;
                part.mesh = mesh;
                visit(part);
            }
        }
        if (useColliders) VisitColliders(object, matrix, visit);
        if (!includeChildren) return;
        for (std::size_t i = 0; i < transform.childCount(); ++i)
            self(self, *transform.GetChild(i)->gameObject(), false);
    };
    walk(walk, *gameObject(), true);
}

uint8_t NavMeshSource::GeometryArea() const {
    if (mode == NavMeshSourceMode::Obstacle) return 0;
    // Areas out of range are clamped so that the polygon flag fits its 16 bits: area 2 gives 3, 20
    // gives 16 and -3 gives 1.
    return static_cast<uint8_t>(1 + std::clamp(area, 0, kAreaCount - 1));
}

void NavMeshSource::Reflect(Reflector& r) {
    r.Field("mode", mode);
    r.Field("area", area);
    r.Field("includeChildren", includeChildren);
    r.Field("useMeshes", useMeshes);
    r.Field("useColliders", useColliders);
}

void NavMeshSource::CollectWarnings(std::vector<std::string>& warnings) const {
    // The range in the text is written out, so it has to change along with kAreaCount.
    if (area < 0 || area >= kAreaCount)
        warnings.push_back("area " + std::to_string(area) + " is outside 0..15: its polygons go to the nearest area");
    if (!useMeshes && !useColliders) warnings.push_back("uses neither meshes nor colliders: it adds nothing");
}

void NavMeshSource::OnEnable() { World::Current().GetOrAddSystem<NavMeshSystem>().Register(*this); }

void NavMeshSource::OnDisable() {
    // FindSystem, unlike the call in OnEnable, does not create a system just to leave it.
    if (NavMeshSystem* system = World::FindSystem<NavMeshSystem>()) system->Unregister(*this);
}

}  // namespace engine::navigation
