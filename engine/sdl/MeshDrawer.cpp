/*
 * Turns the visible mesh renderers into one list of screen triangles, ordered by depth. Draw
 * empties the scratch vectors, has AddMesh append the surviving triangles of each mesh to
 * triangles_, depths_ and staged_, then sorts an index list and copies the corners into the batch
 * in that order. triangles_ and depths_ grow in step, so one index serves both, while staged_
 * holds the corners of all triangles end to end. Sorting waits until all meshes are in, because
 * triangles of different meshes can interleave in depth.
 */
#include "engine/sdl/MeshDrawer.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/mesh/Mesh.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/sdl/GeometryBatch.h"
#include "engine/sdl/TextureCache.h"

namespace engine {

namespace {

// Tries the two renderer kinds that carry a mesh; for any other kind the result is null, which
// Draw takes as nothing to add. A skinned renderer gives its shared mesh as stored, with no bone
// pose applied here.
const Mesh* MeshOf(const Renderer& renderer) {
    if (const auto* meshRenderer = dynamic_cast<const MeshRenderer*>(&renderer)) return meshRenderer->mesh();
    if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&renderer)) return skinned->sharedMesh.Get();
    return nullptr;
}

Color Shade(const Color& surface, const Vector3& normal, const SceneLighting& lighting) {
    const float facing = std::max(0.0f, -Vector3::Dot(normal, lighting.direction));
    const Color light = lighting.ambient + lighting.sun * facing;
    return {std::min(1.0f, surface.r * light.r), std::min(1.0f, surface.g * light.g),
            std::min(1.0f, surface.b * light.b), surface.a};
}

}  // namespace

void MeshDrawer::Draw(const Camera& camera, const std::vector<Ref<Renderer>>& renderers, const SceneLighting& lighting,
                      float width, float height, GeometryBatch& batch) {
    staged_.clear();
    triangles_.clear();
    depths_.clear();
    drawnTriangles_ = 0;
    const Matrix4x4 worldToClip = camera.projectionMatrix() * camera.worldToCameraMatrix();
    const TriangleClipper clipper(width, height);
    for (const Ref<Renderer>& handle : renderers) {
        const Renderer* renderer = handle.Get();
        // The handle can give null, so that test stands before the ones that use the pointer.
        if (!renderer || !renderer->enabled() || !renderer->gameObject()->activeInHierarchy() || !renderer->isVisible())
            continue;
        const auto* withMaterials = dynamic_cast<const MaterialRenderer*>(renderer);
        const Mesh* mesh = withMaterials ? MeshOf(*renderer) : nullptr;
        if (mesh) AddMesh(*withMaterials, *mesh, worldToClip, camera.orthographic, lighting, clipper);
    }

    // Far first; equal depths keep the order they were added in (the index breaks ties, so the
    // sort needs no buffer of its own, as a stable sort would).
    order_.clear();
    for (uint32_t i = 0; i < triangles_.size(); ++i) order_.emplace_back(depths_[i], i);
    // Depths 5, 9, 5 come out as indices 1, 0, 2.
    std::sort(order_.begin(), order_.end(), [](const auto& a, const auto& b) {
        return a.first > b.first || (a.first == b.first && a.second < b.second);
    });
    for (const auto& [depth, index] : order_) {
        const Triangle& triangle = triangles_[index];
        BatchVertex* out = batch.Append(triangle.texture, triangle.vertexCount, triangle.blend);
        std::memcpy(out, staged_.data() + triangle.firstVertex, sizeof(BatchVertex) * triangle.vertexCount);
    }
    drawnTriangles_ = triangles_.size();
}

// Works in two passes. The first transforms each vertex once, and lights it if the mesh has
// normals, so triangles sharing a corner share the work. The second walks the index list, drops or
// clips triangles and stages what is left. Draw must have cleared the staging vectors before the
// first mesh of a frame.
void MeshDrawer::AddMesh(const MaterialRenderer& renderer, const Mesh& mesh, const Matrix4x4& worldToClip,
                         bool orthographic, const SceneLighting& lighting, const TriangleClipper& clipper) {
    const Material* material = renderer.sharedMaterial();
    const Color surface = material ? material->color : Color::white();
    const std::size_t vertexCount = mesh.vertices.size();
    // UVs and normals count only when there is exactly one per vertex; a list of another length is
    // treated as absent, so indexing them by vertex stays in range.
    const bool hasUv = mesh.uv.size() == vertexCount;
    const bool smooth = mesh.normals.size() == vertexCount;
    SDL_Texture* texture = nullptr;
    // Blending is left off only when both the material's alpha and the texture are opaque. A
    // texture that cannot be had does not change the answer, since the plain colour is drawn then.
    bool opaque = surface.a >= 1.0f;
    if (material && hasUv) {
        if (const Texture2D* image = material->mainTexture.Get()) {
            texture = textures_.Get(*image);
            opaque = opaque && (!texture || textures_.IsOpaque(*image));
        }
    }

    const Matrix4x4 localToWorld = renderer.transform()->localToWorldMatrix();
    const Matrix4x4 localToClip = worldToClip * localToWorld;
    // Normals go through the inverse transpose, so uneven scale keeps them perpendicular.
    const Matrix4x4 normalMatrix = localToWorld.inverse().transpose();
    // A negative determinant means the transform mirrors, as scale (-1, 1, 1) does. That reverses
    // the winding of each triangle, so both the culling side and the computed face normals have to
    // follow it.
    const bool mirrored = localToWorld.determinant() < 0.0f;

    clipVertices_.resize(vertexCount);
    screenVertices_.resize(vertexCount);
    onScreen_.resize(vertexCount);
    if (!smooth) worldPositions_.resize(vertexCount);
    for (std::size_t i = 0; i < vertexCount; ++i) {
        ClipVertex& out = clipVertices_[i];
        out.position = localToClip * Vector4(mesh.vertices[i], 1.0f);
        out.uv = hasUv ? mesh.uv[i] : Vector2::zero();
        if (smooth)
            out.color = Shade(surface, normalMatrix.MultiplyVector(mesh.normals[i]).normalized(), lighting);
        else
            worldPositions_[i] = localToWorld.MultiplyPoint3x4(mesh.vertices[i]);
        // screenVertices_[i] may be used only where this flag is set. Without normals its colour
        // is not meaningful yet; the face colour is written over it below.
        onScreen_[i] = TriangleClipper::InGuardBand(out.position) && clipper.ToScreen(out, screenVertices_[i]);
    }

    const FaceCulling culling = mirrored ? FaceCulling::BackMirrored : FaceCulling::Back;
    const std::vector<int32_t>& indices = mesh.triangles;
    const auto limit = static_cast<int64_t>(vertexCount);
    BatchVertex clipped[TriangleClipper::kMaxVertices];
    // Written as t + 2 < size so that an empty list does not wrap around and a leftover index or
    // two is ignored: 7 indices give triangles at 0 and 3 only.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int32_t ia = indices[t], ib = indices[t + 1], ic = indices[t + 2];
        // One index out of range drops the whole triangle, before it can reach the vertex arrays.
        if (ia < 0 || ib < 0 || ic < 0 || ia >= limit || ib >= limit || ic >= limit) continue;
        const auto a = static_cast<std::size_t>(ia), b = static_cast<std::size_t>(ib), c = static_cast<std::size_t>(ic);
        const Vector4& pa = clipVertices_[a].position;
        const Vector4& pb = clipVertices_[b].position;
        const Vector4& pc = clipVertices_[c].position;
        Color flat;
        if (!smooth) {
            const Vector3& wa = worldPositions_[a];
            Vector3 normal = Vector3::Cross(worldPositions_[b] - wa, worldPositions_[c] - wa).normalized();
            if (mirrored) normal = -normal;
            flat = Shade(surface, normal, lighting);
        }
        int count = 0;
        // With all three corners projected no clipping is needed, but the outside and culling
        // tests must still be made here, since this path never calls Clip.
        if (onScreen_[a] && onScreen_[b] && onScreen_[c]) {
            if (TriangleClipper::WhollyOutside(pa, pb, pc) ||
                !TriangleClipper::IsDrawn(screenVertices_[a], screenVertices_[b], screenVertices_[c], culling))
                continue;
            clipped[0] = screenVertices_[a];
            clipped[1] = screenVertices_[b];
            clipped[2] = screenVertices_[c];
            count = 3;
        } else {
            // Copies, because neighbouring triangles share these vertices and each face sets its
            // own colour.
            ClipVertex ca = clipVertices_[a], cb = clipVertices_[b], cc = clipVertices_[c];
            if (!smooth) ca.color = cb.color = cc.color = flat;
            count = clipper.Clip(ca, cb, cc, culling, clipped);
            if (count == 0) continue;
        }
        // One packed colour goes over all corners, those made by clipping included, so the face
        // stays evenly shaded.
        if (!smooth) {
            const Color32 packed = PackColor(flat);
            for (int i = 0; i < count; ++i) clipped[i].color = packed;
        }
        // Perspective w and orthographic z both grow with the distance from the camera. A triangle
        // sorts by its farthest corner: large ones (floors, terrain) then go before the objects
        // standing on them, which their middle would not always do.
        const float depth = orthographic ? std::max({pa.z, pb.z, pc.z}) : std::max({pa.w, pb.w, pc.w});
        // The first vertex is staged_.size() before the insert below. It is kept as an index
        // because staged_ may move its storage as it grows.
        triangles_.push_back({texture, static_cast<uint32_t>(staged_.size()), static_cast<uint32_t>(count), !opaque});
        depths_.push_back(depth);
        staged_.insert(staged_.end(), clipped, clipped + count);
    }
}

}  // namespace engine
