/*
 * Checks which sprites end up on top, how flips and tints change them, and when their textures
 * enter and leave the backend's cache. Each test fills the fixture's world, draws one or more
 * frames and samples pixels at world points. Sprites are expected in their plain texture colour
 * times their tint, without the shading that meshes get. The cache's counters are read after a
 * frame, since drawing is what brings a texture in.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "SdlTestScene.h"
#include "engine/sdl/TextureCache.h"

namespace engine::testing {
namespace {

class SdlSpriteTest : public SdlTestScene {
protected:
    void SetUp() override {
        SdlTestScene::SetUp();
        // The base SetUp has to come first: it resets Application and attaches the backend to the
        // world. QUORVEL_SOURCE_DIR must be defined by the build as a string.
        context.UseAssets(std::filesystem::path(QUORVEL_SOURCE_DIR) / "tests/data/sdl");
    }
};

TEST_F(SdlSpriteTest, SortingLayerThenOrderDecidesWhatIsOnTop) {
    // Made back to front the wrong way round: only the sorting keys put them in order.
    MakeSprite(SolidTexture(Color::green()), {0.0f, 0.0f, 0.0f}, -5, "Foreground");
    MakeSprite(SolidTexture(Color::red()), {0.3f, 0.0f, 0.0f}, 1);
    MakeSprite(SolidTexture(Color::blue()), {0.6f, 0.0f, 0.0f}, 0);
    MakeSprite(SolidTexture(Color::white()), {0.9f, 0.0f, 0.0f}, 9, "Background");
    const FrameImage frame = Frame();
    // The sprites are one unit wide, so green spans x = -0.5 to 0.5, red -0.2 to 0.8, blue 0.1 to
    // 1.1 and white 0.4 to 1.4. At 0.2 green wins over red despite its lower order, because the
    // layer is compared first.
    EXPECT_TRUE(Near(PixelOf(frame, {0.2f, 0.0f, 0.0f}), Color32(0, 255, 0, 255)));  // over red
    EXPECT_TRUE(Near(PixelOf(frame, {0.6f, 0.0f, 0.0f}), Color32(255, 0, 0, 255)));  // red over blue
    // White has the highest order of all, 9, and still lies under blue, whose layer is above it.
    EXPECT_TRUE(Near(PixelOf(frame, {1.0f, 0.0f, 0.0f}), Color32(0, 0, 255, 255)));  // blue over white
    EXPECT_TRUE(Near(PixelOf(frame, {1.3f, 0.0f, 0.0f}), Color32(255, 255, 255, 255)));
    EXPECT_EQ(backend->lastFrame().sprites, 4u);
}

TEST_F(SdlSpriteTest, SpritesDrawOverMeshesEvenWhenBehindThem) {
    MakeMesh(Mesh::Cube(2.0f), {0.0f, 0.0f, 0.0f}, Color::red());
    MakeSprite(SolidTexture(Color::blue()), {0.0f, 0.0f, 5.0f});
    // The sprite stands at z = 5, behind the cube's far face at z = 1, so a depth test would hide
    // it.
    const Color32 centre = PixelOf(Frame(), {0.0f, 0.0f, 5.0f});
    EXPECT_TRUE(Near(centre, Color32(0, 0, 255, 255))) << Describe(centre);
}

TEST_F(SdlSpriteTest, FlipsMirrorThePictureAndColourTintsIt) {
    // Two texels: red on the left, blue on the right.
    Texture2D* texture = Texture2D::Create("Halves", 2, 1);
    texture->SetPixel(0, 0, Color::red());
    texture->SetPixel(1, 0, Color::blue());
    // Point filtering keeps red and blue from blending where the two texels meet.
    texture->filterMode(FilterMode::Point);
    texture->Apply();
    SpriteRenderer* plain = MakeSprite(texture, {-1.0f, 0.0f, 0.0f});
    // MakeSprite takes the texture's width as pixels per unit, so this 2 x 1 picture is 1 unit
    // wide and 0.5 high; doubling y makes it square.
    plain->transform()->localScale({1.0f, 2.0f, 1.0f});
    SpriteRenderer* flipped = MakeSprite(texture, {1.0f, 0.0f, 0.0f});
    flipped->flipX = true;
    flipped->transform()->localScale({1.0f, 2.0f, 1.0f});
    const FrameImage before = Frame();
    // The sprite at -1 covers x = -1.5 to -0.5, so the middles of its halves are at -1.25 and
    // -0.75.
    EXPECT_TRUE(Near(PixelOf(before, {-1.25f, 0.0f, 0.0f}), Color32(255, 0, 0, 255)));
    EXPECT_TRUE(Near(PixelOf(before, {-0.75f, 0.0f, 0.0f}), Color32(0, 0, 255, 255)))
        << Describe(PixelOf(before, {-0.75f, 0.0f, 0.0f}));
    EXPECT_TRUE(Near(PixelOf(before, {0.75f, 0.0f, 0.0f}), Color32(0, 0, 255, 255)));
    EXPECT_TRUE(Near(PixelOf(before, {1.25f, 0.0f, 0.0f}), Color32(255, 0, 0, 255)));

    // The tint multiplies each channel: red times blue gives black, while blue times blue stays
    // blue.
    plain->color = Color(0.0f, 0.0f, 1.0f, 1.0f);
    const FrameImage tinted = Frame();
    EXPECT_TRUE(Near(PixelOf(tinted, {-1.25f, 0.0f, 0.0f}), Color32(0, 0, 0, 255)));
    EXPECT_TRUE(Near(PixelOf(tinted, {-0.75f, 0.0f, 0.0f}), Color32(0, 0, 255, 255)));
}

TEST_F(SdlSpriteTest, TextureIsUploadedOnceAndAgainAfterApply) {
    Texture2D* texture = SolidTexture(Color::red());
    MakeSprite(texture, {0.0f, 0.0f, 0.0f});
    Frame();
    Frame();
    EXPECT_EQ(backend->textures().uploadCount(), 1u);

    for (int32_t y = 0; y < texture->height(); ++y)
        for (int32_t x = 0; x < texture->width(); ++x) texture->SetPixel(x, y, Color::green());
    // All 16 texels have changed, yet one Apply leads to just one more upload.
    texture->Apply();
    const Color32 centre = PixelOf(Frame(), {0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Near(centre, Color32(0, 255, 0, 255))) << Describe(centre);
    EXPECT_EQ(backend->textures().uploadCount(), 2u);
}

TEST_F(SdlSpriteTest, DestroyedTexturesLeaveTheCache) {
    Texture2D* texture = SolidTexture(Color::red());
    SpriteRenderer* sprite = MakeSprite(texture, {0.0f, 0.0f, 0.0f});
    Frame();
    EXPECT_EQ(backend->textures().size(), 1u);
    // The sprite goes before its texture, so the next frame has nothing that would draw a
    // destroyed texture.
    Object::DestroyImmediate(sprite->gameObject());
    Object::DestroyImmediate(texture);
    Frame();
    EXPECT_EQ(backend->textures().size(), 0u);
}

TEST_F(SdlSpriteTest, SpriteSeenFromBehindIsStillDrawn) {
    SpriteRenderer* sprite = MakeSprite(SolidTexture(Color::red()), {0.0f, 0.0f, 0.0f});
    // A mesh quad turned this way is culled; a sprite has to show from both sides.
    sprite->transform()->eulerAngles({0.0f, 180.0f, 0.0f});
    EXPECT_TRUE(Near(PixelOf(Frame(), {0.0f, 0.0f, 0.0f}), Color32(255, 0, 0, 255)));
}

}  // namespace
}  // namespace engine::testing
