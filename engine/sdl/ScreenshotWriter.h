#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/sdl/FrameImage.h"

namespace engine {

// Writes frames as PNG files (opaque RGBA, top row first as image files have it).
class ScreenshotWriter {
public:
    // False with a message when the image is empty or the file cannot be written; a missing
    // parent folder is made.
    bool WritePng(const FrameImage& image, const std::filesystem::path& file, std::string& error);

private:
    std::vector<Color32> rows_;
};

}  // namespace engine
