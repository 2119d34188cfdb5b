// make_sprite_sheet <assets folder> <sheet> (--cell WxH | --grid COLUMNSxROWS) --animations FILE --out FOLDER
//                   --first-id N [--margin N] [--spacing N] [--pixels-per-unit N] [--pivot X,Y]
// Cuts a PNG sprite sheet under an assets folder into Sprite assets, one per cell an animation
// uses, and writes one AnimationClip asset per described animation (see SpriteSheet.h and
// docs/tools.md). Exits 0 when the files are written, 1 when the sheet or the description does
// not allow it, 2 for a bad command line.
#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationTypes.h"
#include "engine/core/World.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/rendering/RenderingTypes.h"
#include "engine/scene/AssetDatabase.h"
#include "tools/spritesheet/SpriteSheet.h"

namespace {

constexpr const char* kTool = "make_sprite_sheet";

// Succeeds only when the number takes up the whole text: "32" passes, while "32px" stops short of
// the end. Empty text, a leading space or plus sign, and a number too large for T fail as well.
// The value may already be overwritten when this returns false, as with "32px", so use it only on
// true.
template <typename T>
bool ParseNumber(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    const auto [stop, code] = std::from_chars(text.data(), end, value);
    return code == std::errc() && stop == end;
}

// "32x16" into two positive whole numbers.
bool ParsePair(std::string_view text, int& first, int& second) {
    // Splits at the first x, so "32x16x8" fails because "16x8" is not one number, and "32x" fails
    // on its empty second half. The outputs are tested for being above 0 only after both have
    // parsed.
    const std::size_t x = text.find('x');
    return x != std::string_view::npos && ParseNumber(text.substr(0, x), first) &&
           ParseNumber(text.substr(x + 1), second) && first > 0 && second > 0;
}

// Returns the exit status for a bad command line, so that main can print the message with the help
// text and leave in one statement.
int CommandLineError(const CLI::App& app, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n\n%s", kTool, message.c_str(), app.help().c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"make_sprite_sheet: cuts a sprite sheet into sprites and writes its animation clips", kTool};
    std::string assets, sheet, cell, grid, animationsFile, folder, pivot;
    tools::SpriteSheetJob job;
    app.add_option("assets", assets, "the assets folder")->required();
    app.add_option("sheet", sheet, "the sheet's PNG inside the assets folder (Textures/Character)")->required();
    CLI::Option* cellOption = app.add_option("--cell", cell, "cell size in pixels, WIDTHxHEIGHT (32x32)");
    CLI::Option* gridOption = app.add_option("--grid", grid, "numbers of cells, COLUMNSxROWS (4x2)");
    // Giving both options makes the parse throw; giving neither is caught after the parse.
    // Together they leave exactly one pair of grid numbers set, as CheckJob demands.
    cellOption->excludes(gridOption);
    const CLI::Range pixels(0, std::numeric_limits<int>::max());
    app.add_option("--margin", job.grid.margin, "pixels around the grid (default 0)")->check(pixels);
    app.add_option("--spacing", job.grid.spacing, "pixels between cells (default 0)")->check(pixels);
    app.add_option("--animations", animationsFile, "the animations, a JSON file (see docs/formats.md)")->required();
    app.add_option("--out", folder, "the folder inside the assets folder for sprites and clips")->required();
    app.add_option("--first-id", job.firstId, "the first asset id; sprites, then clips, count up from it")
        ->required()
        ->check(CLI::Range(1, std::numeric_limits<int32_t>::max()));
    app.add_option("--pixels-per-unit", job.pixelsPerUnit, "sprite pixels per world unit (default 100)");
    app.add_option("--pivot", pivot, "the sprites' pivot, X,Y from 0,0 bottom-left to 1,1 top-right (default 0.5,0.5)");
    // CallForHelp derives from ParseError, so it has to be caught first; otherwise a request for
    // help would end as a command line error with status 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return CommandLineError(app, e.what());
    }

    if (cell.empty() && grid.empty()) return CommandLineError(app, "give the grid: --cell WxH or --grid COLUMNSxROWS");
    if (!cell.empty() && !ParsePair(cell, job.grid.cellWidth, job.grid.cellHeight))
        return CommandLineError(
            app, "--cell: expected WIDTHxHEIGHT in whole pixels above 0, such as 32x32, not '" + cell + "'");
    if (!grid.empty() && !ParsePair(grid, job.grid.columns, job.grid.rows))
        return CommandLineError(
            app, "--grid: expected COLUMNSxROWS, whole numbers above 0, such as 4x2, not '" + grid + "'");
    // The finite test is needed beside the comparison because NaN <= 0 is false and infinity is
    // above 0.
    if (!std::isfinite(job.pixelsPerUnit) || job.pixelsPerUnit <= 0.0f)
        return CommandLineError(app, "--pixels-per-unit: expected a number above 0");
    // Without the option the job keeps its default pivot. "0.5,0" gives x 0.5 and y 0; "0.5,0,1"
    // fails, since the text after the first comma must be a single number.
    if (!pivot.empty()) {
        const std::size_t comma = pivot.find(',');
        if (comma == std::string::npos || !ParseNumber(std::string_view(pivot).substr(0, comma), job.pivot.x) ||
            !ParseNumber(std::string_view(pivot).substr(comma + 1), job.pivot.y))
            return CommandLineError(app, "--pivot: expected two numbers X,Y such as 0.5,0, not '" + pivot + "'");
    }
    // The job holds the sheet's path without its extension, so Textures/Character.png and
    // Textures/Character name the same sheet. A bare ".png" is left as it is.
    if (sheet.size() > 4 && sheet.ends_with(".png")) sheet.resize(sheet.size() - 4);
    job.assets = assets;
    job.sheet = sheet;
    // Asset paths are made as folder, slash, name, so "Animation/" is cut to "Animation" to avoid
    // a doubled slash. A lone "/" is kept rather than becoming empty.
    job.folder = folder;
    while (job.folder.size() > 1 && job.folder.back() == '/') job.folder.pop_back();

    std::string text, readError;
    if (!engine::ReadTextFile(animationsFile, text, readError)) {
        std::fprintf(stderr, "%s: %s: %s\n", kTool, animationsFile.c_str(), readError.c_str());
        return 1;
    }
    std::vector<std::string> errors;
    bool ok = tools::ReadSheetAnimations(text, animationsFile, job.animations, errors);
    std::vector<std::string> written;
    if (ok) {
        // Both registrations and the world must come before MakeSpriteSheetAssets, which finds the
        // world through World::Current() and hands its objects to it.
        engine::RegisterRenderingTypes(engine::TypeRegistry::Global());
        engine::RegisterAnimationTypes(engine::TypeRegistry::Global());
        engine::World world;
        ok = tools::MakeSpriteSheetAssets(job, written, errors);
    }
    // Faults go to stderr and the files written to stdout, so a script can read the list by
    // itself. The paths in written carry no extension, hence the one added when printing.
    for (const std::string& error : errors) std::fprintf(stderr, "%s: %s\n", kTool, error.c_str());
    if (!ok) return 1;
    for (const std::string& path : written) std::printf("%s%s\n", path.c_str(), engine::AssetDatabase::kAssetExtension);
    return 0;
}
