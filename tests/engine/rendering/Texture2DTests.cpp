/*
 * Checks how a texture answers reads and writes: wrapping or clamping outside its edges, blending
 * between texel centres, and counting revisions. The fixture's small grid carries each texel's
 * coordinates in its colour, so TexelOf can turn a read back into the texel it came from. The
 * other tests make their own textures, one with four plain colours for blending and one from
 * Create for writing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "TestContext.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/rendering/Texture2D.h"

namespace engine::testing {
namespace {

// A 3x2 texture whose texel (x, y) has red = 10 x + 1 and green = 10 y + 1 (as bytes), so
// every read names the texel it came from.
class Texture2DTest : public ::testing::Test {
protected:
    // The pixels go in row by row, so y is the outer loop; swapping the loops would put colours at
    // texels whose coordinates they do not carry.
    void SetUp() override {
        std::vector<Color32> pixels;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                pixels.emplace_back(static_cast<uint8_t>(10 * x + 1), static_cast<uint8_t>(10 * y + 1), 0, 255);
        texture = Texture2D::MakeDetached("Grid", 3, 2, pixels);
    }

    // The texel a read came from, decoded from its colour.
    static std::pair<int, int> TexelOf(const Color& color) {
        // Red 21 and green 11, for example, give ((21 - 1) / 10, (11 - 1) / 10) = (2, 1).
        const Color32 bytes(color);
        return {(bytes.r - 1) / 10, (bytes.g - 1) / 10};
    }

    TestContext context;
    std::unique_ptr<Texture2D> texture;
};

TEST_F(Texture2DTest, ReadsOutsideFollowTheWrapMode) {
    struct Case {
        int32_t x, y;
        std::pair<int, int> clamped, repeated;
    };
    // Repeating needs a remainder that is not negative, while % in C++ keeps the sign of the
    // dividend: -4 % 3 is -1, which has to become column 2. The last row catches arithmetic that
    // overflows; there the remainder -2 plus 3 gives column 1.
    const Case cases[] = {
        {0, 0, {0, 0}, {0, 0}},
        {2, 1, {2, 1}, {2, 1}},
        {3, 0, {2, 0}, {0, 0}},
        {-1, 0, {0, 0}, {2, 0}},
        {-3, -2, {0, 0}, {0, 0}},
        {-4, -3, {0, 0}, {2, 1}},
        {1, 2, {1, 1}, {1, 0}},
        {1, -1, {1, 0}, {1, 1}},
        {3001, 1000001, {2, 1}, {1, 1}},
        {-3001, -1000001, {0, 0}, {2, 1}},
        {INT32_MIN, INT32_MAX, {0, 1}, {1, 1}},  // INT32_MIN % 3 == -2, INT32_MAX % 2 == 1
    };
    for (const Case& c : cases) {
        texture->wrapMode(TextureWrapMode::Clamp);
        EXPECT_EQ(TexelOf(texture->GetPixel(c.x, c.y)), c.clamped) << "clamp " << c.x << ", " << c.y;
        texture->wrapMode(TextureWrapMode::Repeat);
        EXPECT_EQ(TexelOf(texture->GetPixel(c.x, c.y)), c.repeated) << "repeat " << c.x << ", " << c.y;
    }
}

TEST_F(Texture2DTest, BilinearReadsHitTexelCentresAndBlendBetween) {
    // A 2x2 texture: black, white along the bottom; red, blue along the top.
    auto square = Texture2D::MakeDetached(
        "Square", 2, 2,
        {Color32(0, 0, 0, 255), Color32(255, 255, 255, 255), Color32(255, 0, 0, 255), Color32(0, 0, 255, 255)});
    square->wrapMode(TextureWrapMode::Clamp);
    struct Case {
        float u, v;
        Color expected;
    };
    // Texel centres lie at (i + 0.5) / 2, which is 0.25 and 0.75, so a read there gives one pure
    // colour. u = 0.375 lies at 0.375 * 2 - 0.5 = 0.25, a quarter of the way from black to white.
    // The middle averages all four texels: red (0 + 1 + 1 + 0) / 4 = 0.5, green 0.25 and blue 0.5.
    const Case cases[] = {
        {0.25f, 0.25f, Color(0, 0, 0, 1)},         {0.75f, 0.25f, Color(1, 1, 1, 1)},
        {0.25f, 0.75f, Color(1, 0, 0, 1)},         {0.75f, 0.75f, Color(0, 0, 1, 1)},
        {0.5f, 0.25f, Color(0.5f, 0.5f, 0.5f, 1)}, {0.25f, 0.5f, Color(0.5f, 0, 0, 1)},
        {0.5f, 0.5f, Color(0.5f, 0.25f, 0.5f, 1)}, {0.375f, 0.25f, Color(0.25f, 0.25f, 0.25f, 1)},
        {0.0f, 0.0f, Color(0, 0, 0, 1)},  // clamped: the edge texel alone
        {-5.0f, 1.0f, Color(1, 0, 0, 1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(square->GetPixelBilinear(c.u, c.v), c.expected) << "clamp " << c.u << ", " << c.v;

    // Repeating, the left edge blends the first column with the last.
    square->wrapMode(TextureWrapMode::Repeat);
    // u = 0 lies at 0 * 2 - 0.5 = -0.5, halfway between the black column 0 and column -1, which
    // wraps to the white column 1.
    EXPECT_EQ(square->GetPixelBilinear(0.0f, 0.25f), Color(0.5f, 0.5f, 0.5f, 1));
    // Whole numbers drop out, so (1.25, -0.75) reads as (0.25, 0.25), the centre of the black
    // texel.
    EXPECT_EQ(square->GetPixelBilinear(1.25f, -0.75f), Color(0, 0, 0, 1));
    // Floats near 1e9 are 64 apart, so the added 0.25 is lost and the read equals the one at u =
    // 0.
    EXPECT_EQ(square->GetPixelBilinear(1e9f + 0.25f, 0.25f), square->GetPixelBilinear(0.0f, 0.25f))
        << "a coordinate too large for a fraction reads as a whole number, without overflow";
}

TEST_F(Texture2DTest, WritesChangePixelsAndApplyCountsRevisions) {
    Texture2D* made = Texture2D::Create("Canvas", 4, 3);
    ASSERT_EQ(made->pixels32().size(), 12u);
    EXPECT_EQ(made->GetPixel(3, 2), Color::white()) << "a new texture is opaque white";
    EXPECT_EQ(made->revision(), 0u);

    // The components 0.5 and 0.25 scale to 127.5 and 63.75 and are stored rounded, as 128 and 64.
    // Pixel (1, 2) sits at index 2 * 4 + 1 = 9.
    made->SetPixel(1, 2, Color(1.0f, 0.0f, 0.5f, 0.25f));
    EXPECT_EQ(made->pixels32()[2 * 4 + 1], Color32(255, 0, 128, 64)) << "rows are stored bottom first";
    EXPECT_EQ(made->revision(), 0u) << "writes alone do not ask for an upload";
    made->Apply();
    made->Apply();
    EXPECT_EQ(made->revision(), 2u);

    // Wrapped, the three writes would land on (3, 0), (0, 0) and (0, 0), which are the pixels read
    // below. Repeat is set to show that the wrap mode governs reads and not writes.
    made->wrapMode(TextureWrapMode::Repeat);
    made->SetPixel(-1, 0, Color::black());
    made->SetPixel(4, 0, Color::black());
    made->SetPixel(0, 3, Color::black());
    EXPECT_EQ(made->GetPixel(3, 0), Color::white()) << "writes outside the texture are dropped, not wrapped";
    EXPECT_EQ(made->GetPixel(0, 0), Color::white());
}

}  // namespace
}  // namespace engine::testing
