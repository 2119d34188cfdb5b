// make_showcase_assets <assets dir>: writes the generated pictures and meshes of the showcase scene, and the
// sliced UI panel, under an assets folder (Textures/*.png, Meshes/*.asset.json). The scene, its
// sprites and materials are written by hand; run this again only to change the generated files.
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshTypes.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/AssetWriter.h"

namespace fs = std::filesystem;

namespace {

struct Rgba {
    float r, g, b, a;
};

// A picture drawn by a function of the pixel centre in [0, 1]^2, y up.
bool WritePicture(const fs::path& file, int width, int height, const std::function<Rgba(float, float)>& shade) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const float u = (static_cast<float>(column) + 0.5f) / static_cast<float>(width);
            const float v = 1.0f - (static_cast<float>(row) + 0.5f) / static_cast<float>(height);
            const Rgba c = shade(u, v);
            unsigned char* p = &pixels[(static_cast<std::size_t>(row) * width + column) * 4];
            p[0] = static_cast<unsigned char>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255.0f));
            p[1] = static_cast<unsigned char>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255.0f));
            p[2] = static_cast<unsigned char>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255.0f));
            p[3] = static_cast<unsigned char>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255.0f));
        }
    }
    if (stbi_write_png(file.string().c_str(), width, height, 4, pixels.data(), width * 4) == 0) {
        std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
        return false;
    }
    return true;
}

// Anti-aliased coverage of a shape given by its signed distance in pixels (inside negative).
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

Rgba Checker(float u, float v) {
    const bool light = (static_cast<int>(u * 8.0f) + static_cast<int>(v * 8.0f)) % 2 == 0;
    return light ? Rgba{0.96f, 0.90f, 0.78f, 1.0f} : Rgba{0.13f, 0.55f, 0.60f, 1.0f};
}

Rgba Sun(float u, float v) {
    const float d = std::hypot(u - 0.5f, v - 0.5f) * 2.0f;  // 0 at the centre, 1 at the rim
    const float glow = 1.0f - std::clamp(d, 0.0f, 1.0f);
    return {1.0f, 0.55f + 0.4f * glow, 0.15f + 0.3f * glow, Coverage((d - 0.97f) * 64.0f)};
}

Rgba Star(float u, float v) {
    // A five-pointed star: the radius swings between the inner and outer points with the angle.
    const float x = u - 0.5f, y = v - 0.5f;
    const float angle = std::atan2(y, x) + std::numbers::pi_v<float> / 2.0f;
    const float sector = std::fmod(angle + 10.0f * std::numbers::pi_v<float>, 2.0f * std::numbers::pi_v<float> / 5.0f);
    const float t = std::fabs(sector / (2.0f * std::numbers::pi_v<float> / 5.0f) - 0.5f) * 2.0f;  // 1 at a point
    const float radius = 0.2f + 0.28f * t * t;
    return {1.0f, 1.0f, 1.0f, Coverage((std::hypot(x, y) - radius) * 64.0f)};
}

Rgba Button(float u, float v) {
    // A rounded rectangle with a darker rim, white so the image colour tints it.
    const float w = 128.0f, h = 48.0f, r = 14.0f;
    const float px = u * w, py = v * h;
    const float qx = std::max(std::fabs(px - w / 2) - (w / 2 - r), 0.0f);
    const float qy = std::max(std::fabs(py - h / 2) - (h / 2 - r), 0.0f);
    const float d = std::hypot(qx, qy) - r;
    const float shade = d > -3.0f ? 0.72f : 1.0f - 0.12f * (1.0f - v);
    return {shade, shade, shade, Coverage(d)};
}

Rgba Panel(float u, float v) {
    // A rounded square with a darker rim, white so the image colour tints it. Corners and rim lie
    // within 12 pixels of the edges, so a 12-pixel border slices it into corners that keep their
    // curve and a flat centre.
    const float side = 48.0f, r = 10.0f;
    const float px = u * side, py = v * side;
    const float qx = std::max(std::fabs(px - side / 2) - (side / 2 - r), 0.0f);
    const float qy = std::max(std::fabs(py - side / 2) - (side / 2 - r), 0.0f);
    const float d = std::hypot(qx, qy) - r;
    const float shade = d > -3.0f ? 0.72f : 1.0f;
    return {shade, shade, shade, Coverage(d)};
}

Rgba Ring(float u, float v) {
    const float d = std::hypot(u - 0.5f, v - 0.5f) * 64.0f;
    return {1.0f, 1.0f, 1.0f, Coverage(std::fabs(d - 25.0f) - 6.0f)};
}

bool WriteMesh(const fs::path& file, engine::Mesh& mesh, int id) {
    std::string error;
    if (engine::WriteAssetFile(file, mesh, id, error)) return true;
    std::fprintf(stderr, "%s: %s\n", file.string().c_str(), error.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_showcase_assets <assets folder>\n");
        return 2;
    }
    const fs::path root = argv[1];
    std::error_code code;
    fs::create_directories(root / "Textures", code);
    fs::create_directories(root / "Meshes", code);
    if (code) {
        std::fprintf(stderr, "cannot make folders under %s: %s\n", root.string().c_str(), code.message().c_str());
        return 1;
    }
    engine::RegisterMeshTypes(engine::TypeRegistry::Global());
    engine::World world;
    bool ok = WritePicture(root / "Textures/Checker.png", 64, 64, Checker);
    ok = WritePicture(root / "Textures/Sun.png", 128, 128, Sun) && ok;
    ok = WritePicture(root / "Textures/Star.png", 64, 64, Star) && ok;
    ok = WritePicture(root / "Textures/Button.png", 128, 48, Button) && ok;
    ok = WritePicture(root / "Textures/Ring.png", 64, 64, Ring) && ok;
    ok = WritePicture(root / "Textures/Panel.png", 48, 48, Panel) && ok;
    ok = WriteMesh(root / "Meshes/Sphere.asset.json", *engine::Mesh::Sphere(0.5f, 32), 8401) && ok;
    ok = WriteMesh(root / "Meshes/Cube.asset.json", *engine::Mesh::Cube(1.0f), 8402) && ok;
    ok = WriteMesh(root / "Meshes/Floor.asset.json", *engine::Mesh::Plane(24.0f, 24), 8403) && ok;
    return ok ? 0 : 1;
}
