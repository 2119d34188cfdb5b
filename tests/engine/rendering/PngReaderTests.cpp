/*
 * Checks that PNG files become textures with the right pixels and that bad ones are refused with
 * one error. Each test writes its images into a temporary Textures folder, then loads them by path
 * without the extension. Rows are flipped on the way in: files store the top row first, textures
 * the bottom row first.
 */
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TestContext.h"
#include "engine/math/Color32.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/rendering/PngReader.h"
#include "engine/rendering/RenderingTypes.h"
#include "engine/rendering/Texture2D.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/Resources.h"

namespace engine::testing {
namespace {

// PNG files written at test time into a temporary assets folder, read back through the asset
// database like any content.
class PngReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderingTypes(TypeRegistry::Global());
        // The folder must exist before a test writes to it, since the PNG writer creates no
        // directories.
        std::filesystem::create_directories(folder.path() / "Textures");
        context.UseAssets(folder.path());
    }

    std::filesystem::path FileFor(const std::string& name) const {
        return folder.path() / "Textures" / (name + ".png");
    }

    // `pixels` holds `channels` bytes per pixel, top row first, as image files store them.
    void WritePng(const std::string& name, int width, int height, int channels, const std::vector<uint8_t>& pixels) {
        // The last argument is the bytes per row, without padding. The writer gets a bare pointer,
        // so `pixels` must hold width * height * channels bytes. It returns 0 on failure; the
        // assert then leaves this helper, not the calling test.
        ASSERT_NE(
            stbi_write_png(FileFor(name).string().c_str(), width, height, channels, pixels.data(), width * channels),
            0);
    }

    // Binary mode and stream buffer iterators keep the bytes as they are, without newline
    // translation or skipped whitespace.
    std::vector<unsigned char> ReadBytes(const std::string& name) const {
        std::ifstream in(FileFor(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The temporary stream closes at the end of the statement, so the file is complete on return.
    // An empty list leaves a file of zero bytes.
    void WriteBytes(const std::string& name, const std::vector<unsigned char>& bytes) const {
        std::ofstream(FileFor(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Declared before the context and so destroyed after it: the assets folder outlasts its user.
    TempFolder folder;
    TestContext context;
};

TEST_F(PngReaderTest, AnRgbaImageLoadsWithTheBottomRowFirst) {
    // Top row: red, green, blue; bottom row: half-transparent white, black, grey.
    WritePng("Flag", 3, 2, 4,
             {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128, 0, 0, 0, 255, 100, 100, 100, 255});
    auto* texture = Resources::Load<Texture2D>("Textures/Flag");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->name(), "Flag");
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    const std::vector<Color32> expected{{255, 255, 255, 128}, {0, 0, 0, 255},   {100, 100, 100, 255},
                                        {255, 0, 0, 255},     {0, 255, 0, 255}, {0, 0, 255, 255}};
    EXPECT_EQ(std::vector<Color32>(texture->pixels32().begin(), texture->pixels32().end()), expected);
    EXPECT_EQ(Color32(texture->GetPixel(0, 0)), Color32(255, 255, 255, 128)) << "y = 0 is the bottom row";
    // Index 1 * 3 + 2 = 5, the last pixel, is the file's top right.
    EXPECT_EQ(Color32(texture->GetPixel(2, 1)), Color32(0, 0, 255, 255));
    EXPECT_EQ(Resources::Load<Texture2D>("Textures/Flag"), texture) << "a file is loaded once";
}

TEST_F(PngReaderTest, ImagesWithFewerChannelsGainOpaqueAlpha) {
    WritePng("Grey", 2, 1, 1, {0, 200});
    WritePng("Rgb", 1, 1, 3, {10, 20, 30});
    auto* grey = Resources::Load<Texture2D>("Textures/Grey");
    auto* rgb = Resources::Load<Texture2D>("Textures/Rgb");
    ASSERT_NE(grey, nullptr);
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(grey->pixels32()[1], Color32(200, 200, 200, 255));
    EXPECT_EQ(rgb->pixels32()[0], Color32(10, 20, 30, 255));
}

TEST_F(PngReaderTest, DamagedFilesAreRefusedWithAMessage) {
    std::vector<uint8_t> noise(16 * 16 * 4);
    // Varied bytes compress badly, which keeps the file long enough to cut. The multiplication
    // comes before the shift: i = 1 gives 7919 >> 3 = 989, stored as 221.
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>(i * 7919u >> 3);
    WritePng("Whole", 16, 16, 4, noise);
    const std::vector<unsigned char> whole = ReadBytes("Whole");
    ASSERT_GT(whole.size(), 100u);

    // A PNG starts with an 8-byte signature and a 25-byte header chunk, so 20 bytes end inside the
    // header. Half of more than 100 bytes gets past those 33 and ends in the image data.
    WriteBytes("HeaderCut", {whole.begin(), whole.begin() + 20});
    WriteBytes("DataCut", {whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2)});
    WriteBytes("NotPng", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0});
    WriteBytes("Empty", {});
    // A whole file, one pixel over the largest side, with one byte per pixel. It is refused for
    // its size, not for damage.
    WritePng("TooWide", PngReader::kMaxSide + 1, 1, 1, std::vector<uint8_t>(PngReader::kMaxSide + 1));

    struct Case {
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"HeaderCut", "cannot read the PNG header: the file is truncated or damaged (decoder: "},
        {"DataCut", "cannot decode the PNG image: the file is truncated or damaged (decoder: "},
        {"NotPng", "not a PNG image"},
        {"Empty", "not a PNG image"},
        {"TooWide", "a 16385x1 image is not usable"},
    };
    for (const Case& c : cases) {
        ContentErrors errors;
        EXPECT_EQ(context.assets()->LoadFile(std::string("Textures/") + c.name, errors), nullptr) << c.name;
        ASSERT_EQ(errors.size(), 1u) << c.name;
        const std::string text = errors[0].ToString();
        EXPECT_NE(text.find(std::string(c.name) + ".png"), std::string::npos) << text;
        EXPECT_NE(text.find(c.message), std::string::npos) << text;
        EXPECT_EQ(Resources::Load<Texture2D>(std::string("Textures/") + c.name), nullptr) << c.name;
    }
}

}  // namespace
}  // namespace engine::testing
