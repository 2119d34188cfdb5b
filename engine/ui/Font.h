#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {

// A font by name and the TrueType file that holds it. The engine itself never reads the glyphs:
// a drawing backend opens `path()` (the SDL backend with SDL_ttf) at whatever size a text asks
// for. Fonts come from .ttf files under assets/ or, for a name no file there has, from the
// system's font folders (see RegisterUiFileLoaders); a file asset, so it lives until its world goes.
class Font final : public Object {
public:
    // A font no world owns yet, after checking that `file` starts like a TrueType or OpenType
    // font; nullptr and a message when it cannot be read or does not.
    static std::unique_ptr<Font> ReadFile(const std::filesystem::path& file, std::string& error);

    const std::string& name() const override { return name_; }
    void name(std::string_view value) override { name_ = value; }

    const std::filesystem::path& path() const { return path_; }

private:
    Font(std::string_view name, std::filesystem::path path);

    std::string name_;
    std::filesystem::path path_;
};

}  // namespace engine
