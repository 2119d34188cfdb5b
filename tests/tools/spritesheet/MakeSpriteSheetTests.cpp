// make_sprite_sheet run as a program on a small sheet in a temporary assets folder, its output
// loaded back through the asset database.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TestContext.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/rendering/RenderingTypes.h"
#include "engine/rendering/Sprite.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/ContentFormatter.h"
#include "engine/scene/Resources.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The sheet: a margin of 2 pixels, 1 pixel between cells, 3 x 2 cells of 4 x 3 pixels, so
// 18 x 11 pixels. Cell n is filled with the red value 10 * (n + 1), so a rect shows which cell
// it took; margins and gaps are transparent.
constexpr int kMargin = 2, kSpacing = 1, kCellWidth = 4, kCellHeight = 3, kColumns = 3, kRows = 2;
// 2 * 2 + 3 * 4 + 2 * 1 = 18; there is one gap fewer than there are columns.
constexpr int kWidth = 2 * kMargin + kColumns * kCellWidth + (kColumns - 1) * kSpacing;
// 2 * 2 + 2 * 3 + 1 * 1 = 11.
constexpr int kHeight = 2 * kMargin + kRows * kCellHeight + (kRows - 1) * kSpacing;

// Uses cells 1, 4 and 5 only, so cells 0, 2 and 3 must get no sprite. Cell 4 appears twice and
// must still give one sprite. Hop leaves out "loop" to show its default.
const char* const kAnimations = R"({
  "animations": [
    { "name": "Walk", "cells": [4, 1, 4], "fps": 4, "loop": true },
    { "name": "Hop", "cells": [5], "fps": 2 }
  ]
})";

// Reads bytes as they are, so comparisons also notice line endings. A file that cannot be opened
// gives an empty string.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test gets a fresh folder with the sheet, the good description and no Animation folder. The
// assets lie in a subfolder; the description and the captured output stay outside it.
class MakeSpriteSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tool runs in its own process; these registrations serve the test process, which
        // loads the written assets back.
        RegisterRenderingTypes(TypeRegistry::Global());
        RegisterAnimationTypes(TypeRegistry::Global());
        fs::create_directories(assets() / "Textures");
        // Four bytes a pixel, all zero, so whatever the loop does not fill stays transparent.
        std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4, 0);
        for (int cell = 0; cell < kColumns * kRows; ++cell) {
            // Cells are numbered row by row from the top left. Cell 4 is column 1 of row 1, so
            // left is 2 + 1 * 5 = 7 and top is 2 + 1 * 4 = 6.
            const int left = kMargin + (cell % kColumns) * (kCellWidth + kSpacing);
            const int top = kMargin + (cell / kColumns) * (kCellHeight + kSpacing);
            for (int y = top; y < top + kCellHeight; ++y)
                for (int x = left; x < left + kCellWidth; ++x) {
                    // Rows are stored one after another from the top: pixel (7, 6) starts at byte
                    // (6 * 18 + 7) * 4 = 460.
                    unsigned char* p = &pixels[(static_cast<std::size_t>(y) * kWidth + x) * 4];
                    p[0] = static_cast<unsigned char>(10 * (cell + 1));
                    p[3] = 255;
                }
        }
        // stbi_write_png returns 0 on failure. Its last argument is the length of a row in bytes,
        // here 72.
        ASSERT_NE(stbi_write_png((assets() / "Textures/Sheet.png").string().c_str(), kWidth, kHeight, 4, pixels.data(),
                                 kWidth * 4),
                  0);
        Describe(kAnimations);
    }

    fs::path assets() const { return folder.path() / "assets"; }
    fs::path description() const { return folder.path() / "animations.json"; }
    // Replaces the previous description. The temporary stream closes at the end of the statement,
    // so the text is on disk before the tool starts.
    void Describe(const std::string& text) { std::ofstream(description(), std::ios::binary) << text; }

    // Runs the tool with these arguments after the assets folder; its exit code, with what it
    // printed in `out` and `err`.
    int Run(const std::string& arguments) {
        const fs::path outFile = folder.path() / "stdout.txt", errFile = folder.path() / "stderr.txt";
        // The paths are quoted for the shell, but the arguments go in as they are, so a caller
        // must quote any path inside them.
        const std::string command = std::string("\"") + QUORVEL_MAKE_SPRITE_SHEET + "\" \"" + assets().string() +
                                    "\" " + arguments + " >\"" + outFile.string() + "\" 2>\"" + errFile.string() + "\"";
        const int status = std::system(command.c_str());
        out = ReadAll(outFile);
        err = ReadAll(errFile);
        // std::system returns a wait status, not the exit code. A tool ended by a signal gives -1,
        // which matches none of the expected codes.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The options that stay the same between successful runs; only the way of giving the grid
    // varies.
    std::string Arguments(const std::string& grid) const {
        return "Textures/Sheet.png " + grid + " --animations \"" + description().string() +
               "\" --out Animation/Hero --first-id 9001 --pixels-per-unit 4 --pivot 0.5,0";
    }

    TempFolder folder;
    std::string out, err;
};

TEST_F(MakeSpriteSheetTest, WritesASpritePerUsedCellAndAClipPerAnimationThatLoadBack) {
    // Stops the test on failure, since everything after it reads the files this run writes.
    ASSERT_EQ(Run(Arguments("--cell 4x3 --margin 2 --spacing 1")), 0) << err;
    EXPECT_EQ(err, "");
    // Sprites come first in cell order, then clips in the order of the description. The ids from
    // 9001 follow the same sequence, which makes Walk 9004 and Hop 9005.
    EXPECT_EQ(out,
              "Animation/Hero/Sheet_1.asset.json\nAnimation/Hero/Sheet_4.asset.json\n"
              "Animation/Hero/Sheet_5.asset.json\nAnimation/Hero/Walk.asset.json\nAnimation/Hero/Hop.asset.json\n");
    const fs::path hero = assets() / "Animation/Hero";
    for (const char* name : {"Sheet_1", "Sheet_4", "Sheet_5", "Walk", "Hop"}) {
        SCOPED_TRACE(name);
        const fs::path file = hero / (std::string(name) + ".asset.json");
        const std::string text = ReadAll(file);
        std::string formatted;
        ContentErrors errors;
        // Formatting a file that is already canonical must change nothing, so the tool's output
        // needs no formatting pass afterwards.
        ASSERT_TRUE(FormatContent(text, file.string(), formatted, errors)) << JoinErrors(errors);
        EXPECT_EQ(formatted, text) << "in the canonical form";
    }

    TestContext context;
    context.UseAssets(assets());
    ContentErrors errors;
    auto* walk = dynamic_cast<AnimationClip*>(context.assets()->LoadAsset("Animation/Hero/Walk", errors));
    ASSERT_NE(walk, nullptr) << JoinErrors(errors);
    EXPECT_EQ(walk->GetInstanceID(), 9004);
    // Three cells at 4 frames a second last 3 / 4 = 0.75 seconds, with frames starting at 0, 0.25
    // and 0.5.
    EXPECT_EQ(walk->length, 0.75f);
    EXPECT_TRUE(walk->loop);
    ASSERT_EQ(walk->spriteFrames.size(), 3u);
    EXPECT_EQ(walk->spriteFrames[1].time, 0.25f);
    EXPECT_EQ(walk->spriteFrames[2].time, 0.5f);
    EXPECT_EQ(walk->spriteFrames[0].sprite.Get(), walk->spriteFrames[2].sprite.Get()) << "one sprite per cell";
    auto* hop = Resources::Load<AnimationClip>("Animation/Hero/Hop");
    ASSERT_NE(hop, nullptr);
    EXPECT_EQ(hop->GetInstanceID(), 9005);
    // One cell at 2 frames a second lasts half a second.
    EXPECT_EQ(hop->length, 0.5f);
    EXPECT_FALSE(hop->loop);

    // Cell 4 is the middle one of the bottom row: 2 pixels up from the texture's bottom edge.
    struct Expected {
        const Sprite* sprite;
        int cell;
        int32_t id;
        Rect rect;
    };
    // Rects count y from the bottom, while cells are laid out from the top. Cell 1 has its top at
    // 2, so y is 11 - 2 - 3 = 6; cell 5 has its left at 2 + 2 * 5 = 12. The ids follow cell
    // numbers, not use: cell 1 has the first id although Walk starts with cell 4.
    const Expected expected[] = {
        {walk->spriteFrames[1].sprite.Get(), 1, 9001, {7, 6, 4, 3}},
        {walk->spriteFrames[0].sprite.Get(), 4, 9002, {7, 2, 4, 3}},
        {hop->spriteFrames[0].sprite.Get(), 5, 9003, {12, 2, 4, 3}},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.cell);
        ASSERT_NE(e.sprite, nullptr);
        EXPECT_EQ(e.sprite->GetInstanceID(), e.id);
        EXPECT_EQ(e.sprite->name(), "Sheet_" + std::to_string(e.cell));
        const Rect rect = e.sprite->rect();
        EXPECT_EQ(rect.x, e.rect.x);
        EXPECT_EQ(rect.y, e.rect.y);
        EXPECT_EQ(rect.width, e.rect.width);
        EXPECT_EQ(rect.height, e.rect.height);
        EXPECT_EQ(e.sprite->pixelsPerUnit(), 4.0f);
        EXPECT_EQ(e.sprite->pivot(), Vector2(0.5f, 0.0f));
        const Texture2D* texture = e.sprite->texture();
        ASSERT_NE(texture, nullptr);
        // Compares pointers: the sprites must share the one loaded texture, not hold copies of it.
        EXPECT_EQ(texture, Resources::Load<Texture2D>("Textures/Sheet"));
        // Every corner pixel of the rect is the cell's own colour.
        for (const auto& [x, y] : {std::pair{rect.xMin(), rect.yMin()}, std::pair{rect.xMax() - 1, rect.yMax() - 1}})
            EXPECT_EQ(std::lround(texture->GetPixel(static_cast<int32_t>(x), static_cast<int32_t>(y)).r * 255.0f),
                      10 * (e.cell + 1));
    }
}

// The margin and spacing leave 18 - 4 - 2 = 12 pixels for 3 columns and 11 - 4 - 1 = 6 for 2 rows,
// which is again 4 x 3 a cell.
TEST_F(MakeSpriteSheetTest, AGridOfColumnsAndRowsCutsTheSameCells) {
    ASSERT_EQ(Run(Arguments("--cell 4x3 --margin 2 --spacing 1")), 0) << err;
    const std::string bySize = ReadAll(assets() / "Animation/Hero/Sheet_4.asset.json");
    // Removes the first run's files, so the comparison below cannot read a leftover.
    fs::remove_all(assets() / "Animation");
    ASSERT_EQ(Run(Arguments("--grid 3x2 --margin 2 --spacing 1")), 0) << err;
    EXPECT_EQ(ReadAll(assets() / "Animation/Hero/Sheet_4.asset.json"), bySize);
}

// Exit code 2 stands for a command line that cannot be used, 1 for a sheet, description or output
// folder that is refused. All cases share one folder, which works because none of them may write
// to it.
TEST_F(MakeSpriteSheetTest, BadCommandLinesSheetsAndDescriptionsAreAnsweredPlainlyAndWriteNothing) {
    struct Case {
        const char* what;
        std::string arguments;
        const char* description;  // nullptr: the good one
        int status;
        std::vector<std::string> messages;
    };
    // The sheet and the description; the grid and the output folder follow.
    const std::string sheet = "Textures/Sheet --animations \"" + description().string() + "\" --first-id 9001 ";
    // Lacks only the grid, so each case can add a right or wrong one.
    const std::string good = sheet + "--out Animation/Hero ";
    // Positions in the messages are line and column, both counted from 1: the -1 in the first
    // animation's cells stands at 2:33. That case lists eight faults to show that one run reports
    // them all. The 4 x 2 grid fails because 18 - 4 - 3 = 11 does not divide by 4.
    const Case cases[] = {
        {"no grid", good, nullptr, 2, {"make_sprite_sheet: give the grid: --cell WxH or --grid COLUMNSxROWS"}},
        {"a cell size without its height",
         good + "--cell 4",
         nullptr,
         2,
         {"--cell: expected WIDTHxHEIGHT in whole pixels above 0, such as 32x32, not '4'"}},
        {"a grid of no columns", good + "--grid 0x2", nullptr, 2, {"--grid: expected COLUMNSxROWS"}},
        {"both ways of giving the grid", good + "--cell 4x3 --grid 3x2", nullptr, 2, {"excludes"}},
        {"no first id",
         "Textures/Sheet --cell 4x3 --animations x --out Animation/Hero",
         nullptr,
         2,
         {"--first-id is required"}},
        {"a bad pivot", good + "--cell 4x3 --pivot 0.5", nullptr, 2, {"--pivot: expected two numbers X,Y"}},
        {"columns that do not share the width out",
         good + "--grid 4x2 --margin 2 --spacing 1",
         nullptr,
         1,
         {"the sheet's 18 pixels in width, less margins and spacing (11 pixels), do not divide into 4 columns"}},
        {"a cell larger than the sheet",
         good + "--cell 4x12",
         nullptr,
         1,
         {"a cell 12 pixels in height does not fit in the sheet's 11 pixels with a margin of 0"}},
        {"a cell outside the sheet",
         good + "--cell 4x3 --margin 2 --spacing 1",
         R"({"animations": [{"name": "Walk", "cells": [0, 6], "fps": 4}]})",
         1,
         {"animation 'Walk': cell 6 is outside the sheet's 6 cells (3 columns, 2 rows)"}},
        {"an animation named like a sprite",
         good + "--cell 4x3 --margin 2 --spacing 1",
         R"({"animations": [{"name": "Sheet_0", "cells": [0], "fps": 4}]})",
         1,
         {"animation 'Sheet_0' has the name of the sprite of cell 0"}},
        {"faults in the description",
         good + "--cell 4x3",
         "{\"animations\": [\n  {\"name\": \"Walk\", \"cells\": [0, -1], \"fps\": 0, \"speed\": 2},\n"
         "  {\"name\": \"Walk\", \"cells\": [], \"fps\": 4, \"loop\": 1},\n  {\"name\": \"a/b\", \"fps\": 4}]}",
         1,
         {"animations.json:2:57: animations[0].speed: no such member (expected name, cells, fps, loop)",
          "animations.json:2:33: animations[0].cells[1]: expected a cell number from 0",
          "animations.json:2:45: animations[0].fps: expected frames per second, above 0 and at most 1000",
          "animations.json:3:12: animations[1].name: 'Walk' is already the name of another animation",
          "animations.json:3:29: animations[1].cells: expected a list of at least one cell number",
          "animations.json:3:51: animations[1].loop: expected true or false",
          "animations.json:4:12: animations[2].name: expected the clip's name, usable as a file name",
          "animations.json:4:3: animations[2].cells: expected a list of at least one cell number"}},
        {"a description that is not JSON", good + "--cell 4x3", "{\"animations\": [", 1, {"animations.json:1:"}},
        {"no such sheet",
         "Textures/Nothing" + good.substr(good.find(' ')) + "--cell 4x3",
         nullptr,
         1,
         {"cannot read the sheet"}},
        {"an output folder outside the assets",
         sheet + "--cell 4x3 --out ../Elsewhere",
         nullptr,
         1,
         {"the output folder '../Elsewhere' is not a folder inside the assets folder"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew for every case, so a bad description does not carry over into the next one.
        Describe(c.description ? c.description : kAnimations);
        EXPECT_EQ(Run(c.arguments), c.status) << err;
        // Substrings suffice, because the messages may come with a path or other text around them.
        for (const std::string& message : c.messages) EXPECT_THAT(err, HasSubstr(message));
        EXPECT_EQ(out, "");
        // Even an empty output folder counts as something written.
        EXPECT_FALSE(fs::exists(assets() / "Animation"));
        // "../Elsewhere" seen from the assets folder would land here, beside it.
        EXPECT_FALSE(fs::exists(folder.path() / "Elsewhere"));
    }
}

}  // namespace
}  // namespace engine::testing
