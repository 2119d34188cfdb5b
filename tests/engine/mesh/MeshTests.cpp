#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "TestContext.h"
#include "engine/mesh/Mesh.h"

namespace engine::testing {
namespace {

struct BuilderCase {
    const char* name;
    std::function<Mesh*()> build;
    int32_t vertices;
    int32_t triangles;
    Bounds bounds;
};

// Every triangle's front normal (Cross(b - a, c - a)) must agree with the stored normals of its
// corners: that is the winding rule the colliders and the renderer rely on.
void ExpectFrontFacesMatchNormals(const Mesh& mesh) {
    for (std::size_t t = 0; t < mesh.triangles.size(); t += 3) {
        const Vector3& a = mesh.vertices[mesh.triangles[t]];
        const Vector3& b = mesh.vertices[mesh.triangles[t + 1]];
        const Vector3& c = mesh.vertices[mesh.triangles[t + 2]];
        const Vector3 face = Vector3::Cross(b - a, c - a).normalized();
        ASSERT_GT(face.sqrMagnitude(), 0.5f) << "degenerate triangle " << t / 3;
        for (int k = 0; k < 3; ++k)
            ASSERT_GT(Vector3::Dot(face, mesh.normals[mesh.triangles[t + k]]), 0.0f)
                << "triangle " << t / 3 << " faces inwards";
    }
}

TEST(MeshBuilderTest, CountsBoundsAndWindingOfEveryPrimitive) {
    TestContext context;
    const BuilderCase cases[] = {
        {"Plane 10 x 4", [] { return Mesh::Plane(10.0f, 4); }, 25, 32, {{-5, 0, -5}, {5, 0, 5}}},
        {"Plane with no subdivision", [] { return Mesh::Plane(2.0f, 0); }, 4, 2, {{-1, 0, -1}, {1, 0, 1}}},
        {"Cube 2", [] { return Mesh::Cube(2.0f); }, 24, 12, {{-1, -1, -1}, {1, 1, 1}}},
        {"Quad 3", [] { return Mesh::Quad(3.0f); }, 4, 2, {{-1.5f, -1.5f, 0}, {1.5f, 1.5f, 0}}},
        {"Sphere r2, 8 segments", [] { return Mesh::Sphere(2.0f, 8); }, 43, 48, {{-2, -2, -2}, {2, 2, 2}}},
        // Two half spheres of two bands each, 8 slices: a pole of 8 and two rings of 9 each side,
        // the two equators joined by the tube.
        {"Capsule r0.5 h2, 8 segments",
         [] { return Mesh::Capsule(0.5f, 2.0f, 8); },
         52,
         64,
         {{-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}}},
        // No tube: the two halves share their equator, as on a sphere.
        {"Capsule as short as its diameter",
         [] { return Mesh::Capsule(0.5f, 0.2f, 8); },
         43,
         48,
         {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}},
        // Caps of 8 + 9 vertices, a side of 2 x 9.
        {"Cylinder r1 h3, 8 segments",
         [] { return Mesh::Cylinder(1.0f, 3.0f, 8); },
         52,
         32,
         {{-1, -1.5f, -1}, {1, 1.5f, 1}}},
        // Three slices at 0, 120 and 240 degrees around Y.
        {"Sphere with too few segments",
         [] { return Mesh::Sphere(1.0f, 1); },
         10,
         6,
         {{-0.5f, -1, -0.8660254f}, {1, 1, 0.8660254f}}},
    };
    for (const BuilderCase& test : cases) {
        SCOPED_TRACE(test.name);
        Mesh* mesh = test.build();
        EXPECT_EQ(mesh->vertexCount(), test.vertices);
        EXPECT_EQ(mesh->triangleCount(), test.triangles);
        EXPECT_EQ(mesh->normals.size(), mesh->vertices.size());
        EXPECT_EQ(mesh->uv.size(), mesh->vertices.size());
        const Bounds box = mesh->bounds();
        EXPECT_TRUE(box.min == test.bounds.min) << box.min.x << " " << box.min.y << " " << box.min.z;
        EXPECT_TRUE(box.max == test.bounds.max) << box.max.x << " " << box.max.y << " " << box.max.z;
        std::string why;
        EXPECT_TRUE(mesh->IsValidSurface(why)) << why;
        ExpectFrontFacesMatchNormals(*mesh);
        std::vector<bool> used(mesh->vertices.size(), false);
        for (int32_t index : mesh->triangles) used[static_cast<std::size_t>(index)] = true;
        EXPECT_EQ(std::count(used.begin(), used.end(), false), 0) << "vertices no triangle uses";
    }
}

TEST(MeshBuilderTest, FacesPointTheDocumentedWays) {
    TestContext context;
    for (const Vector3& n : Mesh::Plane(4.0f, 3)->normals) EXPECT_TRUE(n == Vector3::up());
    for (const Vector3& n : Mesh::Quad(1.0f)->normals) EXPECT_TRUE(n == Vector3::back());
    const Mesh* sphere = Mesh::Sphere(3.0f, 12);
    for (std::size_t i = 0; i < sphere->vertices.size(); ++i) {
        EXPECT_NEAR(sphere->vertices[i].magnitude(), 3.0f, 1e-5f);
        EXPECT_TRUE(sphere->normals[i] == sphere->vertices[i].normalized());
    }
}

TEST(MeshTest, RecalculateNormalsWeighsFacesByArea) {
    TestContext context;
    Mesh* mesh = DataAsset::CreateInstance<Mesh>();
    // Two triangles sharing the edge 0-1: a large one facing +Y and a small one facing -Z.
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 4}, {0, 1, 0}};
    mesh->triangles = {0, 2, 1, 0, 3, 1};
    const uint32_t before = mesh->revision();
    mesh->RecalculateNormals();
    EXPECT_GT(mesh->revision(), before);
    ASSERT_EQ(mesh->normals.size(), 4u);
    EXPECT_TRUE(mesh->normals[2] == Vector3::up());
    EXPECT_TRUE(mesh->normals[3] == Vector3::back());
    // Shared corners: area 2 up plus area 0.5 back.
    EXPECT_TRUE(mesh->normals[0] == Vector3(0, 4, -1).normalized());
    EXPECT_TRUE(mesh->normals[1] == Vector3(0, 4, -1).normalized());

    // The builders' own normals are what RecalculateNormals finds on flat faces.
    Mesh* cube = Mesh::Cube(1.0f);
    const std::vector<Vector3> built = cube->normals;
    cube->RecalculateNormals();
    for (std::size_t i = 0; i < built.size(); ++i) EXPECT_TRUE(cube->normals[i] == built[i]) << i;
    // On the sphere, recomputed normals stay close to the radial ones, poles and seam included.
    Mesh* sphere = Mesh::Sphere(1.0f, 16);
    const std::vector<Vector3> radial = sphere->normals;
    sphere->RecalculateNormals();
    for (std::size_t i = 0; i < radial.size(); ++i) EXPECT_GT(Vector3::Dot(sphere->normals[i], radial[i]), 0.97f) << i;
}

TEST(MeshTest, RejectsSurfacesItCannotServe) {
    TestContext context;
    Mesh* mesh = DataAsset::CreateInstance<Mesh>();
    std::string why;
    EXPECT_FALSE(mesh->IsValidSurface(why));
    EXPECT_TRUE(mesh->bounds().size() == Vector3::zero());

    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    mesh->triangles = {0, 2};
    EXPECT_FALSE(mesh->IsValidSurface(why));
    mesh->triangles = {0, 2, 3};
    EXPECT_FALSE(mesh->IsValidSurface(why));
    EXPECT_NE(why.find("vertex 3"), std::string::npos) << why;
    mesh->triangles = {0, -1, 1};
    EXPECT_FALSE(mesh->IsValidSurface(why));
    mesh->triangles = {0, 2, 1};
    mesh->vertices[1].x = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(mesh->IsValidSurface(why));
    mesh->vertices[1].x = 1.0f;
    EXPECT_TRUE(mesh->IsValidSurface(why));
    // Out-of-range indices are skipped, not read.
    mesh->triangles = {0, 2, 1, 0, 7, 1};
    mesh->RecalculateNormals();
    EXPECT_TRUE(mesh->normals[0] == Vector3::up());
}

}  // namespace
}  // namespace engine::testing
