/*
 * Turns a JSON description of animations and a PNG sheet into sprite and clip asset files.
 * ReadSheetAnimations parses the description into the job's animations, gathering faults with
 * their place in the file; MakeSpriteSheetAssets then checks the job, reads the picture and fits
 * the grid to it. Sprites are built before clips because the clips refer to them, and both are
 * turned into text in memory before the output folder is touched. Faults collect in a shared error
 * list that is tested between stages, so one run can report several of them.
 */
#include "tools/spritesheet/SpriteSheet.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "engine/animation/AnimationClip.h"
#include "engine/core/DataAsset.h"
#include "engine/core/World.h"
#include "engine/rendering/PngReader.h"
#include "engine/rendering/Sprite.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/AssetWriter.h"
#include "engine/serialization/Json.h"

namespace tools {
namespace {

using engine::JsonValue;

// Collects the faults of one description file, each at the place of the value it is about.
struct DescriptionFaults {
    // Both members are references, so the file name and the error list must outlive this object.
    const std::string& file;
    std::vector<std::string>& errors;

    // Gives lines such as "walk.json:3:14: animations[0].fps: expected ...". For a missing member
    // the callers pass the enclosing value, since there is no place of its own to point to.
    void Add(const JsonValue& at, const std::string& path, std::string_view message) {
        errors.push_back(fmt::format("{}:{}:{}: {}: {}", file, at.line, at.column, path, message));
    }
};

// The name becomes the last part of an asset's path, so separators, colons and the two dot names
// are refused: "walk_left" passes, "walk/left" does not. The zero character needs its own search
// because the set of characters given to find_first_of ends at its terminator.
bool IsFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// Reads one entry of the list and goes on after a fault, so a single pass reports a bad name, bad
// cells and a bad rate together. Only a value that is not an object ends it early, with nothing
// appended. The animations already in the vector are the ones a new name is compared with.
void ReadAnimation(const JsonValue& value, const std::string& path, DescriptionFaults& faults,
                   std::vector<SheetAnimation>& animations) {
    if (value.type != JsonValue::Type::Object) {
        faults.Add(value, path, "expected an object with name, cells, fps and loop");
        return;
    }
    // Kept even when faulty, so that a later animation of the same name is reported too.
    SheetAnimation animation;
    for (const auto& [key, member] : value.members)
        if (key != "name" && key != "cells" && key != "fps" && key != "loop")
            faults.Add(member, path + "." + key, "no such member (expected name, cells, fps, loop)");

    const JsonValue* name = value.Find("name");
    if (!name || name->type != JsonValue::Type::String || !IsFileName(name->text)) {
        faults.Add(name ? *name : value, path + ".name", "expected the clip's name, usable as a file name");
    } else {
        // A clip's file is named after its animation, so two equal names would write to the same
        // file.
        for (const SheetAnimation& other : animations)
            if (other.name == name->text)
                faults.Add(*name, path + ".name",
                           fmt::format("'{}' is already the name of another animation", name->text));
        animation.name = name->text;
    }

    const JsonValue* cells = value.Find("cells");
    if (!cells || cells->type != JsonValue::Type::Array || cells->items.empty()) {
        faults.Add(cells ? *cells : value, path + ".cells", "expected a list of at least one cell number");
    } else {
        for (std::size_t i = 0; i < cells->items.size(); ++i) {
            const JsonValue& cell = cells->items[i];
            // The range is tested on the wide integer before the cast to int, which could
            // otherwise change the number. Whether the sheet has such a cell is not known yet;
            // MakeSpriteSheetAssets checks that once the grid is fitted.
            if (cell.type != JsonValue::Type::Integer || cell.integer < 0 ||
                cell.integer > std::numeric_limits<int>::max()) {
                faults.Add(cell, fmt::format("{}.cells[{}]", path, i), "expected a cell number from 0");
                // A bad cell is left out but the rest are still read, so each bad one gets its own
                // message with its index.
                continue;
            }
            animation.cells.push_back(static_cast<int>(cell.integer));
        }
    }

    const JsonValue* fps = value.Find("fps");
    // Written as not above 0 rather than at most 0, so that a NaN is refused too. Whole and
    // fractional numbers are both accepted.
    if (!fps || !fps->IsNumber() || !(fps->AsDouble() > 0.0) || fps->AsDouble() > 1000.0)
        faults.Add(fps ? *fps : value, path + ".fps", "expected frames per second, above 0 and at most 1000");
    else
        animation.framesPerSecond = static_cast<float>(fps->AsDouble());

    // The one optional member: when it is absent the animation keeps the default of not looping.
    if (const JsonValue* loop = value.Find("loop")) {
        if (loop->type != JsonValue::Type::Bool)
            faults.Add(*loop, path + ".loop", "expected true or false");
        else
            animation.loop = loop->boolean;
    }
    animations.push_back(std::move(animation));
}

// The cells of a sheet once its grid is measured against the picture.
struct CellLayout {
    int width = 0;  // of a cell, in pixels
    int height = 0;
    int columns = 0;
    int rows = 0;
};

// Fits the grid in a sheet of `sheetWidth` by `sheetHeight` pixels along one axis: the cell size
// and the count, from whichever of the two is given.
bool FitAxis(int sheetSide, int margin, int spacing, int& cell, int& count, const char* axis, const char* counted,
             std::string& error) {
    // The pixels left between the margins, one of which lies on each side. A margin too wide for
    // the sheet makes this negative, and both branches below then fail.
    const int inside = sheetSide - 2 * margin;
    if (cell > 0) {
        // n cells need n * cell + (n - 1) * spacing pixels, as no spacing follows the last one.
        // Adding one spacing to the inside makes up for that: 52 pixels with cells of 16 and a
        // spacing of 2 give 54 / 18 = 3 cells, where 52 / 18 would give 2. Pixels left over at the
        // far edge are allowed here.
        count = inside >= cell ? (inside + spacing) / (cell + spacing) : 0;
        if (count < 1) {
            error = fmt::format("a cell {} pixels in {} does not fit in the sheet's {} pixels with a margin of {}",
                                cell, axis, sheetSide, margin);
            return false;
        }
        return true;
    }
    // The pixels the cells themselves share: 70 inside, 4 cells and a spacing of 2 leave 70 - 6 =
    // 64, so each is 16. With 68 inside, 62 does not divide by 4 and the sheet is refused.
    const int cells = inside - (count - 1) * spacing;
    // The first test is needed because 0 and negative multiples of the count also leave no
    // remainder, and would give cells of no or negative size.
    if (cells < count || cells % count != 0) {
        error = fmt::format(
            "the sheet's {} pixels in {}, less margins and spacing ({} pixels), do not divide into {} "
            "{} of whole pixels",
            sheetSide, axis, cells, count, counted);
        return false;
    }
    cell = cells / count;
    return true;
}

// Checks what can be judged without the picture. It goes through all its tests and compares the
// number of errors with that at the start, so messages already in the list do not count against
// the job.
bool CheckJob(const SpriteSheetJob& job, std::vector<std::string>& errors) {
    const std::size_t before = errors.size();
    if (!engine::AssetDatabase::IsSafeContentPath(job.sheet))
        errors.push_back(fmt::format("the sheet '{}' is not a path inside the assets folder", job.sheet));
    if (!engine::AssetDatabase::IsSafeContentPath(job.folder))
        errors.push_back(fmt::format("the output folder '{}' is not a folder inside the assets folder", job.folder));
    const SheetGrid& grid = job.grid;
    // One pair must be above 0 and the other exactly 0. FitAxis picks its branch by whether the
    // cell size is above 0 and divides by the count otherwise, so a job with neither would divide
    // by zero there.
    const bool bySize = grid.cellWidth > 0 && grid.cellHeight > 0 && grid.columns == 0 && grid.rows == 0;
    const bool byCount = grid.columns > 0 && grid.rows > 0 && grid.cellWidth == 0 && grid.cellHeight == 0;
    if (!bySize && !byCount)
        errors.push_back("expected either a cell size or numbers of columns and rows, all above 0");
    if (grid.margin < 0 || grid.spacing < 0) errors.push_back("the margin and the spacing must be 0 or more pixels");
    if (job.animations.empty()) errors.push_back("no animations are described");
    if (job.firstId <= 0) errors.push_back("the first id must be a positive number");
    if (!std::isfinite(job.pixelsPerUnit) || job.pixelsPerUnit <= 0.0f)
        errors.push_back("pixels per unit must be a positive number");
    // This matters for the command line too: from_chars reads "inf" and "nan" as numbers, so such
    // a pivot gets past the parsing in main.
    if (!std::isfinite(job.pivot.x) || !std::isfinite(job.pivot.y)) errors.push_back("the pivot must be two numbers");
    return errors.size() == before;
}

}  // namespace

bool ReadSheetAnimations(std::string_view text, const std::string& file, std::vector<SheetAnimation>& animations,
                         std::vector<std::string>& errors) {
    engine::JsonParseError parseError;
    const std::optional<JsonValue> document = engine::ParseJson(text, parseError);
    if (!document) {
        errors.push_back(fmt::format("{}:{}:{}: {}", file, parseError.line, parseError.column, parseError.message));
        return false;
    }
    DescriptionFaults faults{file, errors};
    const std::size_t before = errors.size();
    // Members are looked up only on an object; any other top-level value counts as having no list,
    // and the fault is placed at the document itself.
    const JsonValue* list = document->type == JsonValue::Type::Object ? document->Find("animations") : nullptr;
    if (!list || list->type != JsonValue::Type::Array || list->items.empty()) {
        faults.Add(list ? *list : *document, "animations", "expected a list of at least one animation");
        return false;
    }
    for (const auto& [key, member] : document->members)
        if (key != "animations") faults.Add(member, key, "no such member (expected animations)");
    for (std::size_t i = 0; i < list->items.size(); ++i)
        ReadAnimation(list->items[i], fmt::format("animations[{}]", i), faults, animations);
    // Compares with the count taken before reading, so the result speaks only of faults found
    // here. On false the vector may still hold faulty animations and should not be used.
    return errors.size() == before;
}

// The error list should be empty on entry: the later stages test whether it holds anything at all,
// so an old message would make them return false.
bool MakeSpriteSheetAssets(const SpriteSheetJob& job, std::vector<std::string>& written,
                           std::vector<std::string>& errors) {
    if (!CheckJob(job, errors)) return false;
    const std::filesystem::path sheetFile = job.assets / (job.sheet + ".png");
    std::string readError;
    std::unique_ptr<engine::Texture2D> picture = engine::PngReader::ReadFile(sheetFile, readError);
    if (!picture) {
        errors.push_back(fmt::format("cannot read the sheet {}: {}", sheetFile.string(), readError));
        return false;
    }

    // One pair of numbers is still 0 here. FitAxis fills it in, once for the width and columns and
    // once for the height and rows; if the width does not fit, the height is not tried.
    CellLayout layout{job.grid.cellWidth, job.grid.cellHeight, job.grid.columns, job.grid.rows};
    std::string gridError;
    if (!FitAxis(picture->width(), job.grid.margin, job.grid.spacing, layout.width, layout.columns, "width", "columns",
                 gridError) ||
        !FitAxis(picture->height(), job.grid.margin, job.grid.spacing, layout.height, layout.rows, "height", "rows",
                 gridError)) {
        errors.push_back(gridError);
        return false;
    }
    const int cellCount = layout.columns * layout.rows;

    const std::string stem = std::filesystem::path(job.sheet).filename().string();
    // A set, so a cell shown by several animations, or twice in one, yields one sprite. Its
    // ascending order also decides the order of the sprites' ids.
    std::set<int> used;
    for (const SheetAnimation& animation : job.animations)
        for (int cell : animation.cells) {
            if (cell >= 0 && cell < cellCount) {
                used.insert(cell);
                continue;
            }
            errors.push_back(
                fmt::format("animation '{}': cell {} is outside the sheet's {} cells ({} columns, {} rows)",
                            animation.name, cell, cellCount, layout.columns, layout.rows));
        }
    const auto spriteName = [&](int cell) { return fmt::format("{}_{}", stem, cell); };
    // Sprites and clips share a folder, so on a sheet named Character an animation called
    // Character_3 would take the file of cell 3's sprite. Only cells in use matter, as the others
    // get no file.
    for (const SheetAnimation& animation : job.animations)
        for (int cell : used)
            if (animation.name == spriteName(cell))
                errors.push_back(
                    fmt::format("animation '{}' has the name of the sprite of cell {}", animation.name, cell));
    // Counted in 64 bits so that the sum itself cannot wrap: a first id of 2147483646 with three
    // assets ends at 2147483648, one past the largest 32-bit id.
    const int64_t lastId =
        static_cast<int64_t>(job.firstId) + static_cast<int64_t>(used.size() + job.animations.size()) - 1;
    if (lastId > std::numeric_limits<int32_t>::max())
        errors.push_back(fmt::format("the ids from {} on run past the largest id", job.firstId));
    if (!errors.empty()) return false;

    // Everything is made and checked before the first file is written.
    engine::World& world = engine::World::Current();
    // Read before the next line, which moves the picture into the world and leaves the pointer
    // null.
    const int sheetHeight = picture->height();
    auto* texture = static_cast<engine::Texture2D*>(world.AdoptObject(std::move(picture)));
    // Maps each object that others refer to onto its content path: sprites refer to the texture
    // and clips to sprites. The clips are not entered, since nothing made here refers to them.
    std::map<const engine::Object*, std::string> paths{{texture, job.sheet}};
    struct Made {
        engine::Object* asset;
        int32_t id;
        std::string path;
    };
    // Holds the assets in id order, sprites first and then clips; the texts and the files are
    // produced in this same order.
    std::vector<Made> made;
    int32_t id = job.firstId;
    std::map<int, engine::Sprite*> sprites;
    for (int cell : used) {
        const int column = cell % layout.columns;
        const int row = cell / layout.columns;
        const int left = job.grid.margin + column * (layout.width + job.grid.spacing);
        const int top = job.grid.margin + row * (layout.height + job.grid.spacing);
        // The row is counted from the top but the rect from the bottom. On a sheet of 128 by 64
        // with cells of 32 and no margin or spacing, cell 5 is column 1, row 1: left is 32, top is
        // 32, and the rect's y is 64 - 32 - 32 = 0.
        const engine::Rect rect(static_cast<float>(left), static_cast<float>(sheetHeight - top - layout.height),
                                static_cast<float>(layout.width), static_cast<float>(layout.height));
        engine::Sprite* sprite = engine::Sprite::Create(texture, rect, job.pivot, job.pixelsPerUnit);
        sprite->name(spriteName(cell));
        sprites[cell] = sprite;
        const std::string path = job.folder + "/" + spriteName(cell);
        paths[sprite] = path;
        made.push_back({sprite, id++, path});
    }
    for (const SheetAnimation& animation : job.animations) {
        auto* clip = engine::DataAsset::CreateInstance<engine::AnimationClip>();
        clip->name(animation.name);
        const double fps = animation.framesPerSecond;
        // Four cells at 8 frames per second last 0.5 seconds, with frames at 0, 0.125, 0.25 and
        // 0.375. Each time is computed from its index in double and narrowed once, so rounding
        // does not add up from frame to frame.
        clip->length = static_cast<float>(static_cast<double>(animation.cells.size()) / fps);
        clip->loop = animation.loop;
        for (std::size_t i = 0; i < animation.cells.size(); ++i)
            clip->spriteFrames.push_back({static_cast<float>(static_cast<double>(i) / fps),
                                          engine::Ref<engine::Sprite>(sprites[animation.cells[i]])});
        std::vector<engine::AssetFault> faults;
        // The clip's own check runs on the finished clip, and its faults are reported under the
        // animation's name. They stop the run after all clips are built, still ahead of any
        // writing.
        clip->CheckContent(faults);
        for (const engine::AssetFault& fault : faults)
            errors.push_back(fmt::format("animation '{}': fields.{}: {}", animation.name, fault.path, fault.message));
        made.push_back({clip, id++, job.folder + "/" + animation.name});
    }
    if (!errors.empty()) return false;

    // Tells the writer which path to store for a referenced object; one that is not in the map
    // gets an empty string.
    const engine::AssetPathOf pathOf = [&paths](const engine::Object& object) {
        const auto found = paths.find(&object);
        return found != paths.end() ? found->second : std::string();
    };
    // All texts are made before the folder is created, so an asset that cannot be turned into text
    // leaves the disk as it was.
    std::vector<std::string> texts(made.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        std::string error;
        if (!engine::AssetFileText(*made[i].asset, made[i].id, texts[i], error, pathOf))
            errors.push_back(fmt::format("{}: {}", made[i].path, error));
    }
    if (!errors.empty()) return false;

    std::error_code code;
    // Existing folders are not an error, so the tool can run again into the same place. The error
    // code form reports a failure in the list instead of throwing.
    std::filesystem::create_directories(job.assets / job.folder, code);
    if (code) {
        errors.push_back(
            fmt::format("cannot make the folder {}: {}", (job.assets / job.folder).string(), code.message()));
        return false;
    }
    for (std::size_t i = 0; i < made.size(); ++i) {
        const std::filesystem::path file = job.assets / (made[i].path + engine::AssetDatabase::kAssetExtension);
        // Binary mode keeps line ends the same on every platform, and an existing file of that
        // name is replaced.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << texts[i];
        // The flush pushes out buffered bytes so that a full disk shows up here; a file that
        // failed to open is caught by the same test. Files finished before the failure stay on
        // disk and are already listed in written.
        if (!out.flush()) {
            errors.push_back(fmt::format("cannot write {}", file.string()));
            return false;
        }
        written.push_back(made[i].path);
    }
    return true;
}

}  // namespace tools
