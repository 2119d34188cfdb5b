#pragma once

// Cuts a sprite sheet into sprite assets and makes animation clips that show them.
//
// A sheet is a PNG under an assets folder, divided into a grid of equal cells: either the cell
// size is given (the grid has as many columns and rows as fit) or the numbers of columns and rows
// (the cells share the picture out exactly). A margin is left around the grid and a spacing
// between cells, both in pixels. Cells are numbered row by row from the top-left one, 0 first,
// which is how sheets are drawn; sprite rects count from the texture's bottom-left corner, so
// the rows are turned over when the rects are made.
//
// Every cell that some animation uses becomes one Sprite asset, `<sheet name>_<cell>`, and every
// animation one AnimationClip asset named after it, whose sprite frames show its cells in order
// at its frame rate: frame i at i / fps seconds, the clip `cells / fps` seconds long. Both go
// into one folder; the ids are handed out from a first id, to the sprites in cell order and then
// to the clips in the order they are described, so running the tool again writes the same files.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"

namespace tools {

// The grid of a sheet, in pixels: either the cell size or the counts are set (the rest are 0).
struct SheetGrid {
    int cellWidth = 0;
    int cellHeight = 0;
    int columns = 0;
    int rows = 0;
    int margin = 0;
    int spacing = 0;
};

// One animation of a sheet: the cells it shows, in order, at `framesPerSecond`.
struct SheetAnimation {
    std::string name;
    std::vector<int> cells;
    float framesPerSecond = 0.0f;
    bool loop = false;
};

struct SpriteSheetJob {
    std::filesystem::path assets;  // the assets folder
    std::string sheet;             // the sheet's content path, without ".png" ("Textures/Character")
    SheetGrid grid;
    std::vector<SheetAnimation> animations;
    std::string folder;  // the content folder the sprites and clips go to ("Animation/Platformer")
    int32_t firstId = 0;
    float pixelsPerUnit = 100.0f;
    engine::Vector2 pivot{0.5f, 0.5f};
};

// Reads the description of a sheet's animations (see docs/formats.md). Faults are messages
// "<file>:<line>:<column>: <path>: <what>", one per fault; false when there is any.
bool ReadSheetAnimations(std::string_view text, const std::string& file, std::vector<SheetAnimation>& animations,
                         std::vector<std::string>& errors);

// Writes the sprites and clips of `job` (the engine's rendering and animation types must be
// registered, and a world current). False, with one message per fault and no file written, when
// the job does not fit its sheet; `written` lists the files written, as content paths.
bool MakeSpriteSheetAssets(const SpriteSheetJob& job, std::vector<std::string>& written,
                           std::vector<std::string>& errors);

}  // namespace tools
