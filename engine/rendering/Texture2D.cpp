/*
 * Holds an image as one array of colours and answers reads by whole texel or by blended texture
 * coordinate. Reads go through IndexOf, which wraps the coordinates into range, so they cannot
 * leave the array. Writes skip wrapping and check the bounds instead. Both factories end in the
 * private constructor, and Create also hands the result to the current world.
 */
#include "engine/rendering/Texture2D.h"

#include <cmath>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/core/World.h"

namespace engine {

namespace {

int32_t Wrap(int32_t coordinate, int32_t size, TextureWrapMode mode) {
    if (mode == TextureWrapMode::Clamp) return coordinate < 0 ? 0 : (coordinate >= size ? size - 1 : coordinate);
    // The remainder takes the sign of the coordinate, so negatives are shifted up: with size 4, -1
    // gives -1 and then 3, while 5 gives 1.
    const int32_t wrapped = coordinate % size;
    return wrapped < 0 ? wrapped + size : wrapped;
}

// A texture coordinate brought into a range where the texel arithmetic cannot overflow:
// repeating keeps only the fraction, clamping pins it to the edges (beyond them every
// sample is the edge texel anyway). NaN reads as 0.
float ReduceCoordinate(float t, TextureWrapMode mode) {
    // Handled before the arithmetic below, which has no meaning for infinities or NaN: positive
    // infinity clamps to 1, and the rest become 0.
    if (!std::isfinite(t)) return std::isinf(t) && mode == TextureWrapMode::Clamp && t > 0.0f ? 1.0f : 0.0f;
    if (mode == TextureWrapMode::Clamp) return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    // Floor rounds down, so negatives repeat in the same direction: -0.25 becomes 0.75.
    return t - std::floor(t);
}

}  // namespace

Texture2D::Texture2D(std::string_view name, int32_t width, int32_t height, std::vector<Color32> pixels)
    : name_(name), width_(width), height_(height), pixels_(std::move(pixels)) {
    ENGINE_ASSERT(width > 0 && height > 0, "a Texture2D needs a positive width and height");
    // Widened before multiplying, so a large width and height do not overflow 32 bits.
    ENGINE_ASSERT(pixels_.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                  "a Texture2D's pixels must hold width x height colours");
}

Texture2D* Texture2D::Create(std::string_view name, int32_t width, int32_t height) {
    // Checked here as well as in the constructor, because a negative size would turn into a huge
    // allocation on the next line.
    ENGINE_ASSERT(width > 0 && height > 0, "a Texture2D needs a positive width and height");
    std::vector<Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                                Color32(255, 255, 255, 255));
    return static_cast<Texture2D*>(World::Current().AdoptObject(MakeDetached(name, width, height, std::move(pixels))));
}

std::unique_ptr<Texture2D> Texture2D::MakeDetached(std::string_view name, int32_t width, int32_t height,
                                                   std::vector<Color32> pixels) {
    return std::unique_ptr<Texture2D>(new Texture2D(name, width, height, std::move(pixels)));
}

std::size_t Texture2D::IndexOf(int32_t x, int32_t y) const {
    const auto column = static_cast<std::size_t>(Wrap(x, width_, wrapMode_));
    const auto row = static_cast<std::size_t>(Wrap(y, height_, wrapMode_));
    return row * static_cast<std::size_t>(width_) + column;
}

Color Texture2D::GetPixel(int32_t x, int32_t y) const { return static_cast<Color>(pixels_[IndexOf(x, y)]); }

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // In texel units the centres sit at whole numbers after the half-texel shift.
    const float px = ReduceCoordinate(u, wrapMode_) * static_cast<float>(width_) - 0.5f;
    const float py = ReduceCoordinate(v, wrapMode_) * static_cast<float>(height_) - 0.5f;
    const float fx0 = std::floor(px);
    const float fy0 = std::floor(py);
    const float tx = px - fx0;
    const float ty = py - fy0;
    // At u = 0, px is -0.5, so x0 is -1 and tx is 0.5. Clamp then blends column 0 with itself,
    // while Repeat blends the last column with the first. Flooring before the cast matters, since
    // a bare cast would turn -0.5 into 0.
    const auto x0 = static_cast<int32_t>(fx0);
    const auto y0 = static_cast<int32_t>(fy0);
    const Color bottom = Color::LerpUnclamped(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    const Color top = Color::LerpUnclamped(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

void Texture2D::SetPixel(int32_t x, int32_t y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
        Color32(color);
}

}  // namespace engine
