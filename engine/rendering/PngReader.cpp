/*
 * Checks, decodes and flips PNG data into a detached Texture2D. ReadFile loads the bytes and
 * passes them to Read, which tests signature, length and header in turn before it decodes any
 * pixels. Each refusal in Read fills the error text and returns null; on success Read leaves the
 * text untouched.
 */
#include "engine/rendering/PngReader.h"

#include <fmt/core.h>
#include <stb/stb_image.h>

#include <climits>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/scene/AssetDatabase.h"

namespace engine {

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The decoder's own reasons are terse codes ("outofdata"); they follow the plain message.
std::string Failure(std::string_view what) {
    // Holds the reason for the latest failure, so it is asked for before any other decoder call.
    const char* reason = stbi_failure_reason();
    return fmt::format("{}: the file is truncated or damaged (decoder: {})", what, reason ? reason : "no reason given");
}

}  // namespace

std::unique_ptr<Texture2D> PngReader::Read(std::span<const unsigned char> bytes, std::string_view name,
                                           std::string& error) {
    // The decoder reads other formats too; a .png file must really be one.
    if (bytes.size() < sizeof kPngSignature || std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) != 0) {
        error = "not a PNG image (the 8-byte PNG signature is missing)";
        return nullptr;
    }
    // The decoder takes the length as an int, so the cast below must not overflow.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "the PNG file is larger than 2 GiB";
        return nullptr;
    }
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // Reads only the header, so the side limit is applied before memory for the pixels is claimed:
    // 16384x16384 at four bytes each is already 1 GiB.
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) {
        error = Failure("cannot read the PNG header");
        return nullptr;
    }
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        error = fmt::format("a {}x{} image is not usable (each side must be 1 to {} pixels)", width, height, kMaxSide);
        return nullptr;
    }
    // The final 4 asks for four channels whatever the file holds; `channels` receives the file's
    // own count.
    unsigned char* decoded = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
    if (decoded == nullptr) {
        error = Failure("cannot decode the PNG image");
        return nullptr;
    }
    // The image comes top row first; textures keep the bottom row first.
    const auto columns = static_cast<std::size_t>(width);
    const auto rows = static_cast<std::size_t>(height);
    std::vector<Color32> pixels(columns * rows);
    for (std::size_t row = 0; row < rows; ++row) {
        // With 3 rows, target row 0 reads decoded row 2 and target row 2 reads decoded row 0.
        const unsigned char* source = decoded + (rows - 1 - row) * columns * 4;
        Color32* target = pixels.data() + row * columns;
        for (std::size_t column = 0; column < columns; ++column, source += 4)
            target[column] = Color32(source[0], source[1], source[2], source[3]);
    }
    // The pixels were copied above, so the decoder's buffer is no longer needed.
    stbi_image_free(decoded);
    return Texture2D::MakeDetached(name, width, height, std::move(pixels));
}

std::unique_ptr<Texture2D> PngReader::ReadFile(const std::filesystem::path& file, std::string& error) {
    std::vector<unsigned char> bytes;
    if (!ReadFileBytes(file, bytes, error)) return nullptr;
    return Read(bytes, file.stem().string(), error);
}

}  // namespace engine
