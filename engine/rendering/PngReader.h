#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/rendering/Texture2D.h"

namespace engine {

// Reads PNG images into textures: always four channels (grey, palette and RGB images gain an
// opaque alpha), bottom row first. A damaged, truncated or oversized image is refused with a
// message.
class PngReader {
public:
    // The largest width or height accepted, so a hostile header cannot ask for gigabytes.
    static constexpr int32_t kMaxSide = 16384;

    // nullptr and a message when the bytes are not a PNG image this reader can use.
    static std::unique_ptr<Texture2D> Read(std::span<const unsigned char> bytes, std::string_view name,
                                           std::string& error);
    // The texture is named after the file's stem.
    static std::unique_ptr<Texture2D> ReadFile(const std::filesystem::path& file, std::string& error);
};

}  // namespace engine
