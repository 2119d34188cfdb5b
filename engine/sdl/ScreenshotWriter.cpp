/*
 * Checks a frame, makes the target folder, copies the pixels into a scratch buffer in file order
 * and hands that to stb. The caller's image stays unchanged, and the buffer is kept between calls.
 */
#include "engine/sdl/ScreenshotWriter.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <system_error>

namespace engine {

bool ScreenshotWriter::WritePng(const FrameImage& image, const std::filesystem::path& file, std::string& error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
        error = "there is no frame to write";
        return false;
    }
    // The code stays clear when the path has no parent or the folder already exists, so both cases
    // pass the check below.
    std::error_code code;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), code);
    if (code) {
        error = "cannot make the folder " + file.parent_path().string() + ": " + code.message();
        return false;
    }
    const auto width = static_cast<std::size_t>(image.width);
    rows_.resize(image.pixels.size());
    // Frames hold the bottom row first, so rows are reversed: with height 3, row 0 goes to row 2.
    for (int32_t row = 0; row < image.height; ++row) {
        const auto from = image.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row) * width);
        const auto to =
            rows_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(image.height - 1 - row) * width);
        std::copy_n(from, width, to);
    }
    // Alpha left over from blending would otherwise make parts of the picture see-through.
    for (Color32& pixel : rows_) pixel.a = 255;
    const int stride = image.width * static_cast<int>(sizeof(Color32));
    if (stbi_write_png(file.string().c_str(), image.width, image.height, 4, rows_.data(), stride) == 0) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace engine
