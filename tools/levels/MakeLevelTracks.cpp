// make_level_tracks <assets dir>: writes the ground of each level as a mesh asset,
// Tracks/Track<N>.asset.json. A track runs along +X from x = 0: its height follows a profile of
// control points joined by smooth (cosine-eased) steps, so there are no kinks for a rolling body
// to catch on. The ground is a 6 m wide strip with a skirt down its near side (facing -Z, where
// the side camera stands), and a wall at each end. A track may have one gap across the strip,
// walled on both sides down to the skirt's bottom: a scooter too slow to clear it falls through,
// which is the only way off a track (the level scene's kill zone waits below).
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Vector2.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshTypes.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/AssetWriter.h"

namespace fs = std::filesystem;
using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kHalfWidth = 3.0f;
constexpr float kStep = 0.5f;
constexpr float kSkirtBelow = 4.0f;
constexpr float kWallHeight = 6.0f;
constexpr int kFirstId = 8501;

struct Track {
    const char* name;
    // (x, height) control points, x increasing; the last x is the track's length.
    std::vector<Vector2> profile;
    // No ground from gapFrom to gapTo (both on the 0.5 m grid); equal values: no gap. Past the gap
    // the ground lies gapDrop below the profile.
    float gapFrom = 0.0f;
    float gapTo = 0.0f;
    float gapDrop = 0.0f;
    bool InGap(float x0, float x1) const { return gapTo > gapFrom && x0 >= gapFrom && x1 <= gapTo; }
};

// Each level's ground, easiest first. Every level starts with 10 m of flat ground for the start
// and ends with flat ground past the finish (which the scene places 20 m before the end). "Gap"
// breaks off mid-slope at 50 m over a 2 m gap to ground 2 m lower: at full drive the scooter
// flies over, while one that coasts down the slope drops in.
std::vector<Track> Tracks() {
    return {
        {"Gentle", {{0, 0}, {15, 0}, {75, -5}, {140, -5}}},
        {"Hills",
         {{0, 0}, {10, 0}, {25, 2}, {40, 0}, {55, 2.5f}, {70, 0}, {85, 3}, {100, 0}, {115, 2}, {130, 0}, {200, 0}}},
        {"Kickers",
         {{0, 0}, {30, 0}, {42, 2.5f}, {43, 2.5f}, {50, 0}, {90, 0}, {102, 3}, {103, 3}, {111, 0}, {200, 0}}},
        {"Valley", {{0, 0}, {10, 0}, {60, -10}, {75, -10}, {125, -4}, {180, -4}}},
        {"Bumps",
         {{0, 0},
          {10, 0},
          {14, 0.6f},
          {18, 0},
          {22, 0.6f},
          {26, 0},
          {30, 0.6f},
          {34, 0},
          {42, 1},
          {50, 0},
          {58, 1},
          {66, 0},
          {74, 1.2f},
          {82, 0},
          {160, 0}}},
        {"Mixed",
         {{0, 0},
          {10, 0},
          {50, -6},
          {62, -3.5f},
          {63, -3.5f},
          {70, -6},
          {90, -4},
          {110, -6},
          {130, -4},
          {150, -6},
          {240, -6}}},
        {"Gap", {{0, 0}, {10, 0}, {60, -10}, {140, -10}}, 50.0f, 52.0f, 2.0f},
    };
}

float HeightAt(const std::vector<Vector2>& profile, float x) {
    for (std::size_t i = 1; i < profile.size(); ++i) {
        if (x > profile[i].x) continue;
        const Vector2 a = profile[i - 1], b = profile[i];
        const float t = (x - a.x) / (b.x - a.x);
        const float eased = 0.5f - 0.5f * std::cos(t * std::numbers::pi_v<float>);
        return a.y + (b.y - a.y) * eased;
    }
    return profile.back().y;
}

// The riding surface's height at x, the gap's drop included.
float SurfaceAt(const Track& track, float x) {
    const bool pastGap = track.gapTo > track.gapFrom && x >= track.gapTo;
    return HeightAt(track.profile, x) - (pastGap ? track.gapDrop : 0.0f);
}

void AddQuad(Mesh& mesh, Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    // a-b-c-d go round the quad clockwise as seen from its front.
    const int32_t first = mesh.vertexCount();
    for (const Vector3& v : {a, b, c, d}) {
        mesh.vertices.push_back(v);
        mesh.uv.push_back(Vector2(v.x * 0.25f, (v.y + v.z) * 0.25f));
    }
    for (int32_t index : {0, 1, 2, 0, 2, 3}) mesh.triangles.push_back(first + index);
}

Mesh* MakeTrack(const Track& track) {
    Mesh* mesh = engine::DataAsset::CreateInstance<Mesh>();
    const float length = track.profile.back().x;
    float lowest = track.profile.front().y;
    for (const Vector2& point : track.profile) lowest = std::fmin(lowest, point.y);
    lowest -= track.gapDrop;
    const float bottom = lowest - kSkirtBelow;
    const int steps = static_cast<int>(std::lround(length / kStep));
    // The top shares its vertices between neighbouring quads, so its normals are smooth and a
    // body rolling over it meets no seams.
    for (int i = 0; i <= steps; ++i) {
        const float x = static_cast<float>(i) * kStep, y = SurfaceAt(track, x);
        for (const float z : {-kHalfWidth, kHalfWidth}) {
            mesh->vertices.push_back({x, y, z});
            mesh->uv.push_back(Vector2(x * 0.25f, z * 0.25f));
        }
    }
    for (int32_t i = 0; i < steps; ++i) {
        if (track.InGap(static_cast<float>(i) * kStep, static_cast<float>(i + 1) * kStep)) continue;
        for (int32_t index : {0, 1, 3, 0, 3, 2}) mesh->triangles.push_back(2 * i + index);
    }
    for (int i = 0; i < steps; ++i) {
        const float x0 = static_cast<float>(i) * kStep, x1 = static_cast<float>(i + 1) * kStep;
        if (track.InGap(x0, x1)) continue;
        const float y0 = SurfaceAt(track, x0), y1 = SurfaceAt(track, x1);
        // The near skirt, facing the camera at -Z.
        AddQuad(*mesh, {x0, bottom, -kHalfWidth}, {x0, y0, -kHalfWidth}, {x1, y1, -kHalfWidth},
                {x1, bottom, -kHalfWidth});
    }
    const float startY = SurfaceAt(track, 0.0f), endY = SurfaceAt(track, length);
    // The end walls, facing inwards.
    AddQuad(*mesh, {0, bottom, kHalfWidth}, {0, startY + kWallHeight, kHalfWidth},
            {0, startY + kWallHeight, -kHalfWidth}, {0, bottom, -kHalfWidth});
    AddQuad(*mesh, {length, bottom, -kHalfWidth}, {length, endY + kWallHeight, -kHalfWidth},
            {length, endY + kWallHeight, kHalfWidth}, {length, bottom, kHalfWidth});
    if (track.gapTo > track.gapFrom) {
        // The gap's walls: its near side facing +X, its far side facing -X.
        const float a = track.gapFrom, b = track.gapTo;
        const float nearY = SurfaceAt(track, a), farY = SurfaceAt(track, b);
        AddQuad(*mesh, {a, bottom, kHalfWidth}, {a, nearY, kHalfWidth}, {a, nearY, -kHalfWidth},
                {a, bottom, -kHalfWidth});
        AddQuad(*mesh, {b, bottom, -kHalfWidth}, {b, farY, -kHalfWidth}, {b, farY, kHalfWidth},
                {b, bottom, kHalfWidth});
    }
    mesh->RecalculateNormals();
    return mesh;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_level_tracks <assets dir>\n");
        return 2;
    }
    const fs::path folder = fs::path(argv[1]) / "Tracks";
    std::error_code code;
    fs::create_directories(folder, code);
    if (code) {
        std::fprintf(stderr, "cannot make %s: %s\n", folder.string().c_str(), code.message().c_str());
        return 1;
    }
    engine::World world;
    engine::RegisterMeshTypes(engine::TypeRegistry::Global());
    const std::vector<Track> tracks = Tracks();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const fs::path file = folder / ("Track" + std::to_string(i) + ".asset.json");
        std::string error;
        Mesh* mesh = MakeTrack(tracks[i]);
        mesh->name(tracks[i].name);
        if (!engine::WriteAssetFile(file, *mesh, kFirstId + static_cast<int>(i), error)) {
            std::fprintf(stderr, "%s: %s\n", file.string().c_str(), error.c_str());
            return 1;
        }
        std::printf("wrote %s (%s, %d triangles)\n", file.string().c_str(), tracks[i].name, mesh->triangleCount());
    }
    return 0;
}
