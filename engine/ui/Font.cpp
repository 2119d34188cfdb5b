/*
 * Makes fonts from files: ReadFile loads the whole file, compares its first four bytes with the
 * known signatures and, on a match, builds a Font that keeps only a name and the path. The loaded
 * bytes are dropped on return.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "engine/serialization/FileReader.h"

namespace engine {
namespace {

// The first four bytes of the font formats SDL_ttf opens: TrueType outlines (two spellings),
// OpenType with CFF outlines, and font collections.
bool IsFontSignature(const std::array<unsigned char, 4>& head) {
    static constexpr std::array<std::array<unsigned char, 4>, 4> kSignatures{{
        {0x00, 0x01, 0x00, 0x00},
        {'t', 'r', 'u', 'e'},
        {'O', 'T', 'T', 'O'},
        {'t', 't', 'c', 'f'},
    }};
    for (const auto& signature : kSignatures)
        if (head == signature) return true;
    return false;
}

}  // namespace

Font::Font(std::string_view name, std::filesystem::path path) : name_(name), path_(std::move(path)) {}

std::unique_ptr<Font> Font::ReadFile(const std::filesystem::path& file, std::string& error) {
    std::string bytes;
    if (const std::error_code code = ReadWholeFile(file, bytes)) {
        error = DescribeReadError(code);
        return nullptr;
    }
    std::array<unsigned char, 4> head{};
    // A file shorter than four bytes skips the copy, which would read past its end, and is
    // rejected by the size test below.
    if (bytes.size() >= head.size()) std::copy_n(bytes.begin(), head.size(), head.begin());
    if (bytes.size() < head.size() || !IsFontSignature(head)) {
        error = "is not a TrueType or OpenType font (it does not start like one)";
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot call it. The name is the file name
    // without folder or last extension: fonts/Body.ttf gives Body.
    return std::unique_ptr<Font>(new Font(file.stem().string(), file));
}

}  // namespace engine
