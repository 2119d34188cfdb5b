// make_character_sheet <assets dir>: draws the platformer character's sprite sheet (Textures/Character.png,
// 4 x 2 cells of 32 x 32 pixels) and cuts it, as make_sprite_sheet does, into its sprites and the
// clips Idle, Run, Jump and Fall (Animation/Platformer/*.asset.json). Run it again only to change
// the character.
//
// The figure is drawn from capsules (limbs, body) and circles (head) posed by joint angles, each
// with a dark outline, back limbs first and darker so the pose reads at this size. Cells, from the
// top-left: 0-1 idle (standing, then breathing in), 2-5 run (contact, passing, other contact,
// other passing), 6 jump (knees tucked, arms up), 7 fall (legs apart, arms flung up and out).
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "engine/animation/AnimationTypes.h"
#include "engine/core/World.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/rendering/RenderingTypes.h"
#include "tools/spritesheet/SpriteSheet.h"

namespace fs = std::filesystem;

namespace {

constexpr int kCell = 32;
constexpr int kColumns = 4;
constexpr int kRows = 2;
constexpr int32_t kFirstId = 8701;

struct Rgba {
    float r, g, b, a;
};

struct Point {
    float x, y;
};

// Joint angles in degrees from straight down, positive towards the way the figure faces (+x).
// Each segment's angle is its own, not relative to the one above it.
struct Pose {
    float bob;   // pixels the hip is raised
    float lean;  // degrees the body leans forward
    float backThigh, backShin, frontThigh, frontShin;
    float backUpperArm, backForearm, frontUpperArm, frontForearm;
};

constexpr std::array<Pose, kColumns * kRows> kPoses{{
    {0.0f, 0.0f, -4, -4, 4, 4, -8, -4, 8, 12},              // idle: standing
    {-1.0f, 0.0f, 20, -22, 28, -20, -14, -2, 14, 24},       // idle: knees give, arms out
    {0.0f, 12.0f, -35, -75, 35, 15, 45, 110, -40, 20},      // run: front foot reaching
    {1.0f, 10.0f, 20, -55, 5, -5, 10, 80, -10, 60},         // run: passing, back foot up
    {0.0f, 12.0f, 35, 15, -35, -75, -40, 20, 45, 110},      // run: back foot reaching
    {1.0f, 10.0f, 5, -5, 20, -55, -10, 60, 10, 80},         // run: passing, front foot up
    {3.0f, 5.0f, 40, -30, 75, -10, -45, -20, 100, 145},     // jump: tucked, a fist up
    {2.0f, -5.0f, -18, -28, 18, 28, -100, -135, 100, 135},  // fall: legs apart, arms flung
}};

const Rgba kOutline{0.10f, 0.08f, 0.12f, 1.0f};
const Rgba kSkin{1.00f, 0.80f, 0.62f, 1.0f};
const Rgba kSkinBack{0.80f, 0.60f, 0.45f, 1.0f};
const Rgba kShoe{0.25f, 0.16f, 0.12f, 1.0f};
const Rgba kHair{0.38f, 0.22f, 0.10f, 1.0f};
const Rgba kShirt{0.86f, 0.26f, 0.20f, 1.0f};
const Rgba kShirtBack{0.60f, 0.17f, 0.14f, 1.0f};
const Rgba kTrousers{0.22f, 0.32f, 0.72f, 1.0f};
const Rgba kTrousersBack{0.14f, 0.21f, 0.50f, 1.0f};

Point Along(Point from, float degrees, float length) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    return {from.x + std::sin(a) * length, from.y - std::cos(a) * length};
}

float SegmentDistance(Point p, Point a, Point b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float lengthSquared = dx * dx + dy * dy;
    const float t =
        lengthSquared > 0.0f ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// A capsule from a to b (a circle when they meet), filled with a colour and ringed by the outline,
// and kept inside a circle when `clipRadius` is above 0 (the hair inside the head).
struct Part {
    Point a, b;
    float radius;
    Rgba color;
    bool outlined;
    Point clipCentre{0.0f, 0.0f};
    float clipRadius = 0.0f;
};

std::vector<Part> PartsOf(const Pose& pose) {
    const Point hip{16.0f, 12.0f + pose.bob};
    const Point up = Along({0.0f, 0.0f}, 180.0f + pose.lean, 1.0f);  // the body's axis
    const auto onBody = [&](float distance) { return Point{hip.x + up.x * distance, hip.y + up.y * distance}; };
    const Point shoulder = onBody(7.0f);
    const Point head = onBody(12.5f);
    // Upper part in the limb's colour, lower part in the second (sleeves and bare forearms).
    const auto limb = [](Point root, float upper, float lower, float upperLength, float lowerLength, float radius,
                         Rgba upperColor, Rgba lowerColor, std::vector<Part>& parts) {
        const Point joint = Along(root, upper, upperLength);
        const Point end = Along(joint, lower, lowerLength);
        parts.push_back({root, joint, radius, upperColor, true});
        parts.push_back({joint, end, radius, lowerColor, true});
        return end;
    };
    // A shoe points forward from the foot, square to the shin.
    const auto shoe = [](Point foot, float shin, std::vector<Part>& parts) {
        parts.push_back({foot, Along(foot, shin + 90.0f, 1.8f), 1.5f, kShoe, true});
    };
    std::vector<Part> parts;
    limb(shoulder, pose.backUpperArm, pose.backForearm, 4.5f, 4.0f, 1.3f, kShirtBack, kSkinBack, parts);
    const Point backFoot =
        limb(hip, pose.backThigh, pose.backShin, 5.0f, 5.0f, 1.6f, kTrousersBack, kTrousersBack, parts);
    shoe(backFoot, pose.backShin, parts);
    parts.push_back({hip, onBody(8.0f), 2.9f, kShirt, true});
    parts.push_back({head, head, 4.6f, kSkin, true});
    const Point hair{head.x - 2.4f, head.y + 2.8f};  // a cap over the back of the head
    parts.push_back({hair, hair, 3.4f, kHair, false, head, 4.6f});
    const Point eye{head.x + 2.4f, head.y + 0.6f};
    parts.push_back({eye, eye, 0.8f, kOutline, false});
    const Point frontFoot = limb(hip, pose.frontThigh, pose.frontShin, 5.0f, 5.0f, 1.6f, kTrousers, kTrousers, parts);
    shoe(frontFoot, pose.frontShin, parts);
    limb(shoulder, pose.frontUpperArm, pose.frontForearm, 4.5f, 4.0f, 1.3f, kShirt, kSkin, parts);
    return parts;
}

// Anti-aliased coverage of a shape given by its signed distance in pixels (inside negative).
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Paints `color` over `below` with the given coverage; colours are not premultiplied.
Rgba Over(Rgba below, Rgba color, float coverage) {
    const float a = color.a * coverage;
    const float outA = a + below.a * (1.0f - a);
    if (outA <= 0.0f) return {0.0f, 0.0f, 0.0f, 0.0f};
    const auto mix = [&](float top, float bottom) { return (top * a + bottom * below.a * (1.0f - a)) / outA; };
    return {mix(color.r, below.r), mix(color.g, below.g), mix(color.b, below.b), outA};
}

Rgba Shade(const std::vector<Part>& parts, Point p) {
    Rgba pixel{0.0f, 0.0f, 0.0f, 0.0f};
    for (const Part& part : parts) {
        const float distance = SegmentDistance(p, part.a, part.b) - part.radius;
        if (part.outlined) pixel = Over(pixel, kOutline, Coverage(distance - 1.0f));
        float coverage = Coverage(distance);
        if (part.clipRadius > 0.0f)
            coverage =
                std::min(coverage, Coverage(SegmentDistance(p, part.clipCentre, part.clipCentre) - part.clipRadius));
        pixel = Over(pixel, part.color, coverage);
    }
    return pixel;
}

bool WriteSheet(const fs::path& file) {
    const int width = kColumns * kCell, height = kRows * kCell;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    for (int cell = 0; cell < kColumns * kRows; ++cell) {
        const std::vector<Part> parts = PartsOf(kPoses[static_cast<std::size_t>(cell)]);
        const int left = (cell % kColumns) * kCell, top = (cell / kColumns) * kCell;
        for (int row = 0; row < kCell; ++row)
            for (int column = 0; column < kCell; ++column) {
                // Cell coordinates have y up, like the sprite rects.
                const Rgba c =
                    Shade(parts, {static_cast<float>(column) + 0.5f, static_cast<float>(kCell - row) - 0.5f});
                unsigned char* out = &pixels[(static_cast<std::size_t>(top + row) * width + left + column) * 4];
                for (int i = 0; i < 4; ++i) {
                    const float channel = i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a;
                    out[i] = static_cast<unsigned char>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
                }
            }
    }
    if (stbi_write_png(file.string().c_str(), width, height, 4, pixels.data(), width * 4) == 0) {
        std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_character_sheet <assets folder>\n");
        return 2;
    }
    const fs::path root = argv[1];
    std::error_code code;
    fs::create_directories(root / "Textures", code);
    if (code) {
        std::fprintf(stderr, "cannot make folders under %s: %s\n", root.string().c_str(), code.message().c_str());
        return 1;
    }
    if (!WriteSheet(root / "Textures/Character.png")) return 1;

    engine::RegisterRenderingTypes(engine::TypeRegistry::Global());
    engine::RegisterAnimationTypes(engine::TypeRegistry::Global());
    engine::World world;
    tools::SpriteSheetJob job;
    job.assets = root;
    job.sheet = "Textures/Character";
    job.grid.cellWidth = job.grid.cellHeight = kCell;
    job.animations = {
        {"Idle", {0, 1}, 2.0f, true},
        {"Run", {2, 3, 4, 5}, 10.0f, true},
        {"Jump", {6}, 1.0f, false},
        {"Fall", {7}, 1.0f, true},
    };
    job.folder = "Animation/Platformer";
    job.firstId = kFirstId;
    job.pixelsPerUnit = static_cast<float>(kCell);
    std::vector<std::string> written, errors;
    const bool ok = tools::MakeSpriteSheetAssets(job, written, errors);
    for (const std::string& error : errors) std::fprintf(stderr, "make_character_sheet: %s\n", error.c_str());
    return ok ? 0 : 1;
}
