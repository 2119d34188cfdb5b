#include "engine/mesh/Mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/reflection/Reflector.h"

namespace engine {
namespace {

Mesh* NewMesh(const char* name) {
    Mesh* mesh = DataAsset::CreateInstance<Mesh>();
    mesh->name(name);
    return mesh;
}

// One square face seen from outside along -normal: `right` and `up` span it as the viewer sees
// it, so the clockwise triangles below face outwards.
void AddFace(Mesh& mesh, const Vector3& normal, const Vector3& up, float half) {
    const Vector3 right = Vector3::Cross(normal, up);
    const Vector3 middle = normal * half;
    const auto first = static_cast<int32_t>(mesh.vertices.size());
    const Vector3 corners[4] = {middle - (right + up) * half, middle + (right - up) * half,
                                middle + (up - right) * half, middle + (right + up) * half};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        mesh.vertices.push_back(corners[i]);
        mesh.normals.push_back(normal);
        mesh.uv.push_back(uvs[i]);
    }
    // 0 bottom-left, 1 bottom-right, 2 top-left, 3 top-right
    mesh.triangles.insert(mesh.triangles.end(), {first, first + 2, first + 3, first, first + 3, first + 1});
}

}  // namespace

Bounds Mesh::bounds() const {
    if (vertices.empty()) return Bounds{};
    Bounds box{vertices.front(), vertices.front()};
    for (const Vector3& vertex : vertices) box.Encapsulate(vertex);
    return box;
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> sums(vertices.size(), Vector3::zero());
    const int32_t count = static_cast<int32_t>(vertices.size());
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        // Unnormalised, so larger triangles weigh more.
        const Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        sums[a] += face;
        sums[b] += face;
        sums[c] += face;
    }
    normals.resize(vertices.size());
    for (std::size_t i = 0; i < sums.size(); ++i) normals[i] = sums[i].normalized();
    MarkModified();
}

void Mesh::Clear() {
    vertices.clear();
    triangles.clear();
    normals.clear();
    uv.clear();
    MarkModified();
}

bool Mesh::IsValidSurface(std::string& why) const {
    if (triangles.empty()) {
        why = "it has no triangles";
        return false;
    }
    if (triangles.size() % 3 != 0) {
        why = "its triangle list does not hold whole triangles";
        return false;
    }
    const auto count = static_cast<int64_t>(vertices.size());
    for (int32_t index : triangles) {
        if (index < 0 || index >= count) {
            why = "a triangle names vertex " + std::to_string(index) + " of " + std::to_string(count);
            return false;
        }
    }
    for (const Vector3& vertex : vertices) {
        if (!std::isfinite(vertex.x) || !std::isfinite(vertex.y) || !std::isfinite(vertex.z)) {
            why = "a vertex position is not a finite number";
            return false;
        }
    }
    return true;
}

void Mesh::Reflect(Reflector& r) {
    r.Field("vertices", vertices);
    r.Field("triangles", triangles);
    r.Field("normals", normals);
    r.Field("uv", uv);
}

Mesh* Mesh::Plane(float size, int32_t subdivisions) {
    Mesh* mesh = NewMesh("Plane");
    const int32_t n = std::max(subdivisions, 1);
    const float half = size * 0.5f;
    for (int32_t j = 0; j <= n; ++j) {
        for (int32_t i = 0; i <= n; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(n);
            const float v = static_cast<float>(j) / static_cast<float>(n);
            mesh->vertices.emplace_back(-half + size * u, 0.0f, -half + size * v);
            mesh->normals.push_back(Vector3::up());
            mesh->uv.emplace_back(u, v);
        }
    }
    mesh->triangles.reserve(static_cast<std::size_t>(n) * n * 6);
    for (int32_t j = 0; j < n; ++j) {
        for (int32_t i = 0; i < n; ++i) {
            // Seen from above: a near-left, b near-right, c far-left, d far-right.
            const int32_t a = j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
            mesh->triangles.insert(mesh->triangles.end(), {a, c, d, a, d, b});
        }
    }
    mesh->MarkModified();
    return mesh;
}

Mesh* Mesh::Cube(float size) {
    Mesh* mesh = NewMesh("Cube");
    const float half = size * 0.5f;
    AddFace(*mesh, Vector3::back(), Vector3::up(), half);
    AddFace(*mesh, Vector3::forward(), Vector3::up(), half);
    AddFace(*mesh, Vector3::left(), Vector3::up(), half);
    AddFace(*mesh, Vector3::right(), Vector3::up(), half);
    AddFace(*mesh, Vector3::up(), Vector3::forward(), half);
    AddFace(*mesh, Vector3::down(), Vector3::back(), half);
    mesh->MarkModified();
    return mesh;
}

Mesh* Mesh::Quad(float size) {
    Mesh* mesh = NewMesh("Quad");
    // Moved back onto the plane z = 0 after AddFace placed it at half a size towards -Z.
    AddFace(*mesh, Vector3::back(), Vector3::up(), size * 0.5f);
    for (Vector3& vertex : mesh->vertices) vertex.z = 0.0f;
    mesh->MarkModified();
    return mesh;
}

Mesh* Mesh::Sphere(float radius, int32_t segments) {
    Mesh* mesh = NewMesh("Sphere");
    const int32_t slices = std::max(segments, 3);
    const int32_t bands = std::max(segments / 2, 2);
    const float pi = std::numbers::pi_v<float>;
    // A pole has one vertex per slice (its texture coordinate in the middle of the slice); the
    // other rings have one more, doubling the seam.
    auto isPole = [bands](int32_t band) { return band == 0 || band == bands; };
    auto rowStart = [&](int32_t band) { return band == 0 ? 0 : slices + (band - 1) * (slices + 1); };
    for (int32_t band = 0; band <= bands; ++band) {
        const float theta = pi * static_cast<float>(band) / static_cast<float>(bands);
        const float shift = isPole(band) ? 0.5f : 0.0f;
        const int32_t count = isPole(band) ? slices : slices + 1;
        for (int32_t slice = 0; slice < count; ++slice) {
            const float u = (static_cast<float>(slice) + shift) / static_cast<float>(slices);
            const float phi = 2.0f * pi * u;
            const Vector3 direction = isPole(band) ? Vector3(0.0f, band == 0 ? 1.0f : -1.0f, 0.0f)
                                                   : Vector3(std::sin(theta) * std::cos(phi), std::cos(theta),
                                                             std::sin(theta) * std::sin(phi));
            mesh->vertices.push_back(direction * radius);
            mesh->normals.push_back(direction);
            mesh->uv.emplace_back(u, 1.0f - static_cast<float>(band) / static_cast<float>(bands));
        }
    }
    // Seen from outside, the slice angle grows to the right and the band number downwards:
    // tl, tr on one ring, bl, br on the next; at a pole the two upper (or lower) corners are one.
    for (int32_t band = 0; band < bands; ++band) {
        for (int32_t slice = 0; slice < slices; ++slice) {
            const int32_t top = rowStart(band), bottom = rowStart(band + 1);
            const int32_t tl = top + slice, tr = band == 0 ? tl : tl + 1;
            const int32_t bl = bottom + slice, br = band + 1 == bands ? bl : bl + 1;
            if (band + 1 != bands) mesh->triangles.insert(mesh->triangles.end(), {bl, tr, br});
            if (band != 0) mesh->triangles.insert(mesh->triangles.end(), {bl, tl, tr});
        }
    }
    mesh->MarkModified();
    return mesh;
}

namespace {

// One ring of a surface turned about Y: its height, its distance from the axis, its normal as
// (away from the axis, up), and its texture row. A ring of radius 0 is a pole.
struct Ring {
    float y;
    float radius;
    float normalOut;
    float normalUp;
    float v;
};

// Appends the surface through `rings`, from the top down, with `slices` slices: each ring joined
// to the next. As on the sphere, a pole has one vertex per slice (its texture coordinate in the
// middle of the slice) and the other rings one more, doubling the seam.
void AddTurnedSurface(Mesh& mesh, const std::vector<Ring>& rings, int32_t slices) {
    const float pi = std::numbers::pi_v<float>;
    std::vector<int32_t> starts;
    for (const Ring& ring : rings) {
        starts.push_back(static_cast<int32_t>(mesh.vertices.size()));
        const bool pole = ring.radius == 0.0f;
        const int32_t count = pole ? slices : slices + 1;
        for (int32_t slice = 0; slice < count; ++slice) {
            const float u = (static_cast<float>(slice) + (pole ? 0.5f : 0.0f)) / static_cast<float>(slices);
            const float phi = 2.0f * pi * u;
            const float c = std::cos(phi), s = std::sin(phi);
            mesh.vertices.emplace_back(ring.radius * c, ring.y, ring.radius * s);
            mesh.normals.push_back(Vector3(ring.normalOut * c, ring.normalUp, ring.normalOut * s).normalized());
            mesh.uv.emplace_back(u, ring.v);
        }
    }
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        const bool topPole = rings[r].radius == 0.0f, bottomPole = rings[r + 1].radius == 0.0f;
        for (int32_t slice = 0; slice < slices; ++slice) {
            const int32_t tl = starts[r] + slice, tr = topPole ? tl : tl + 1;
            const int32_t bl = starts[r + 1] + slice, br = bottomPole ? bl : bl + 1;
            if (!bottomPole) mesh.triangles.insert(mesh.triangles.end(), {bl, tr, br});
            if (!topPole) mesh.triangles.insert(mesh.triangles.end(), {bl, tl, tr});
        }
    }
}

}  // namespace

Mesh* Mesh::Capsule(float radius, float height, int32_t segments) {
    Mesh* mesh = NewMesh("Capsule");
    const int32_t slices = std::max(segments, 3);
    const int32_t bands = std::max(segments / 4, 1);  // per half sphere
    const float pi = std::numbers::pi_v<float>;
    const float tube = std::max(height * 0.5f - radius, 0.0f);  // half the straight part
    const float total = 2.0f * (tube + radius);
    std::vector<Ring> rings;
    const auto add = [&](float theta, float centre) {
        const float out = std::sin(theta), up = std::cos(theta);
        const float y = centre + radius * up;
        rings.push_back({y, theta == 0.0f || theta == pi ? 0.0f : radius * out, out, up,
                         total > 0.0f ? (y + total * 0.5f) / total : 0.5f});
    };
    for (int32_t band = 0; band <= bands; ++band) add(0.5f * pi * static_cast<float>(band) / bands, tube);
    // The lower half sphere; its first ring is the upper one's equator again unless there is a tube.
    for (int32_t band = tube > 0.0f ? 0 : 1; band <= bands; ++band)
        add(0.5f * pi + 0.5f * pi * static_cast<float>(band) / bands, -tube);
    AddTurnedSurface(*mesh, rings, slices);
    mesh->MarkModified();
    return mesh;
}

Mesh* Mesh::Cylinder(float radius, float height, int32_t segments) {
    Mesh* mesh = NewMesh("Cylinder");
    const int32_t slices = std::max(segments, 3);
    const float top = height * 0.5f;
    AddTurnedSurface(*mesh, {{top, 0.0f, 0.0f, 1.0f, 1.0f}, {top, radius, 0.0f, 1.0f, 0.0f}}, slices);
    AddTurnedSurface(*mesh, {{top, radius, 1.0f, 0.0f, 1.0f}, {-top, radius, 1.0f, 0.0f, 0.0f}}, slices);
    AddTurnedSurface(*mesh, {{-top, radius, 0.0f, -1.0f, 1.0f}, {-top, 0.0f, 0.0f, -1.0f, 0.0f}}, slices);
    mesh->MarkModified();
    return mesh;
}

}  // namespace engine
