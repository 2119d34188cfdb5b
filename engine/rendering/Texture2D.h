#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/reflection/EnumInfo.h"

namespace engine {

// How pixel reads outside the texture are answered.
QUORVEL_ENUM(TextureWrapMode, Repeat = 0, Clamp = 1);
// How a drawing backend samples the texture when it is scaled.
QUORVEL_ENUM(FilterMode, Point = 0, Bilinear = 1);

// An RGBA image held in memory, readable and writable pixel by pixel. Loaded from .png files
// under assets/ or made in code; a file asset, so it lives until its world goes.
//
// Pixels are stored row by row and row 0 is the BOTTOM row of the image, so (x, y) has the same
// orientation as texture coordinates and sprite rectangles (origin bottom-left). Writes go to
// the pixels at once; Apply only counts a revision, so a drawing backend knows to upload again.
class Texture2D final : public Object {
public:
    // An opaque white texture owned by the current world. Width and height must be positive.
    static Texture2D* Create(std::string_view name, int32_t width, int32_t height);
    // A texture no world owns yet (a file loader's result); `pixels` holds width x height
    // colours, bottom row first.
    static std::unique_ptr<Texture2D> MakeDetached(std::string_view name, int32_t width, int32_t height,
                                                   std::vector<Color32> pixels);

    const std::string& name() const override { return name_; }
    void name(std::string_view value) override { name_ = value; }

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }

    TextureWrapMode wrapMode() const { return wrapMode_; }
    void wrapMode(TextureWrapMode value) { wrapMode_ = value; }
    FilterMode filterMode() const { return filterMode_; }
    void filterMode(FilterMode value) { filterMode_ = value; }

    // Coordinates outside the texture follow wrapMode: clamped to the nearest edge, or
    // repeated (negative coordinates included, so -1 reads the last column).
    Color GetPixel(int32_t x, int32_t y) const;
    // u and v in [0, 1] span the texture from its bottom-left corner; texel (x, y) has its
    // centre at ((x + 0.5) / width, (y + 0.5) / height). The four nearest texels are blended,
    // those outside the texture chosen by wrapMode.
    Color GetPixelBilinear(float u, float v) const;
    // Writes outside the texture are ignored, whatever the wrap mode.
    void SetPixel(int32_t x, int32_t y, Color color);
    void Apply() { ++revision_; }

    std::span<const Color32> pixels32() const { return pixels_; }
    uint32_t revision() const { return revision_; }

private:
    Texture2D(std::string_view name, int32_t width, int32_t height, std::vector<Color32> pixels);

    // The stored index of a texel after wrapping.
    std::size_t IndexOf(int32_t x, int32_t y) const;

    std::string name_;
    int32_t width_ = 1;
    int32_t height_ = 1;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
    FilterMode filterMode_ = FilterMode::Bilinear;
    uint32_t revision_ = 0;
    std::vector<Color32> pixels_;
};

}  // namespace engine
