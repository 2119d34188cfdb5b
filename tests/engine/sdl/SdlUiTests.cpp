/*
 * Checks texts, images, fills, sliced borders and shadows by reading pixels of the drawn frame.
 * The fixture adds a canvas to the scene, and MakeGraphic() places children on it directly in
 * screen pixels, so the expected positions follow from the numbers in each test. Where glyph
 * shapes are not known exactly, Count() measures the ink in a region; for sliced images, Run()
 * measures exact lengths of one colour. Further tests read counters: those of lastFrame() describe
 * the latest Frame() only, while the glyph cache's counts carry over from frame to frame.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "SdlTestScene.h"
#include "engine/core/World.h"
#include "engine/sdl/GlyphCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace engine::testing {
namespace {

class SdlUiTest : public SdlTestScene {
protected:
    void SetUp() override {
        // The world and the backend have to exist before the canvas is created in them.
        SdlTestScene::SetUp();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }

    // A child of the canvas whose rectangle has its bottom-left corner at (x, y).
    template <typename T>
    T* MakeGraphic(float x, float y, float width, float height) {
        GameObject* object = GameObject::Create(TypeNameOf<T>());
        object->transform()->SetParent(canvas->transform());
        // Set after SetParent, so that joining the canvas cannot shift the corner afterwards.
        object->transform()->position({x, y, 0.0f});
        T* graphic = object->AddComponent<T>();
        graphic->size = {width, height};
        // A zero pivot puts the bottom-left corner at the object's position. With a centred pivot,
        // a 40 x 40 graphic at (100, 100) would cover 80 to 120 instead of 100 to 140.
        graphic->pivot = {0.0f, 0.0f};
        return graphic;
    }

    Font* LoadFont(const char* file) {
        std::string error;
        // The fonts are read from a system folder, so the Open Sans files have to be installed
        // where the tests run.
        auto font = Font::ReadFile(std::string("/usr/share/fonts/truetype/open-sans/") + file, error);
        EXPECT_TRUE(font) << error;
        // The world takes over ownership of the font, and the test keeps only a plain pointer,
        // valid as long as the world holds the object.
        return static_cast<Font*>(context.world().AdoptObject(std::move(font)));
    }

    // Pixels in the rectangle [x0, x1) x [y0, y1) that match the colour.
    static int Count(const FrameImage& frame, Color32 colour, int x0, int y0, int x1, int y1, int tolerance = 40) {
        // The bounds are clamped to the frame, so a rectangle may reach past its edges, and an
        // empty one counts 0. At the default tolerance, soft glyph edges mostly do not count as
        // ink. Callers that expect no ink at all pass 100 instead, so that fainter traces are
        // caught too.
        int found = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, frame.height); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, frame.width); ++x)
                if (Near(frame.At(x, y), colour, tolerance)) ++found;
        return found;
    }

    GameObject* canvas = nullptr;
};

const Color32 kYellow(255, 255, 0, 255);
const Color32 kBlue(0, 0, 255, 255);
const Color32 kBlack(0, 0, 0, 255);

TEST_F(SdlUiTest, TextIsDrawnInsideItsRectangleInItsColour) {
    Text* text = MakeGraphic<Text>(40, 100, 240, 60);
    text->text = "Quorvel 42";
    text->font = LoadFont("OpenSans-ExtraBoldItalic.ttf");
    text->fontSize = 32;
    text->color = Color(1.0f, 1.0f, 0.0f);
    text->alignment = TextAnchor::MiddleCenter;
    const FrameImage frame = Frame();
    const int inside = Count(frame, kYellow, 40, 100, 280, 160);
    // The rectangle has 240 * 60 = 14400 pixels. At least 300 must be ink, but fewer than half,
    // which rules out a solid block.
    EXPECT_GT(inside, 300);
    EXPECT_LT(inside, 240 * 60 / 2);
    // Centred: ink on both halves, and nothing far from the rectangle.
    EXPECT_GT(Count(frame, kYellow, 40, 100, 160, 160), 100);
    EXPECT_GT(Count(frame, kYellow, 160, 100, 280, 160), 100);
    // Rows below 80 and from 180 up have to be empty, which leaves 20 pixels around the
    // rectangle's 100 to 160 for slanted glyphs to overhang.
    EXPECT_EQ(Count(frame, kYellow, 0, 0, kWidth, 80, 100), 0);
    EXPECT_EQ(Count(frame, kYellow, 0, 180, kWidth, kHeight, 100), 0);
    EXPECT_EQ(backend->lastFrame().glyphs, 9u);  // the space leaves no ink
}

TEST_F(SdlUiTest, AlignmentMovesTheTextInsideTheRectangle) {
    // The rectangle is the whole screen, so each corner alignment has a quarter of its own. Rows
    // count upwards, which is why the upper quarters start at kHeight / 2.
    Text* text = MakeGraphic<Text>(0, 0, kWidth, kHeight);
    text->text = "Ab";
    text->fontSize = 40;
    text->color = Color(1.0f, 1.0f, 0.0f);
    const struct {
        TextAnchor anchor;
        int x0, y0;  // the quarter of the screen the ink must be in
    } cases[] = {{TextAnchor::UpperLeft, 0, kHeight / 2},
                 {TextAnchor::UpperRight, kWidth / 2, kHeight / 2},
                 {TextAnchor::LowerLeft, 0, 0},
                 {TextAnchor::LowerRight, kWidth / 2, 0}};
    for (const auto& c : cases) {
        text->alignment = c.anchor;
        const FrameImage frame = Frame();
        const int total = Count(frame, kYellow, 0, 0, kWidth, kHeight);
        // Without this minimum, a text that is not drawn at all would pass the next check as 0 ==
        // 0.
        EXPECT_GT(total, 100) << static_cast<int>(c.anchor);
        // All the ink being in the quarter means none is in the other three.
        EXPECT_EQ(Count(frame, kYellow, c.x0, c.y0, c.x0 + kWidth / 2, c.y0 + kHeight / 2), total)
            << static_cast<int>(c.anchor);
    }
}

TEST_F(SdlUiTest, WrappedTextBreaksBetweenWordsAndTruncateDropsLinesThatDoNotFit) {
    Text* text = MakeGraphic<Text>(10, 40, 120, 160);
    text->text = "one two three four five six seven eight nine ten";
    text->fontSize = 20;
    text->color = Color(1.0f, 1.0f, 0.0f);
    const FrameImage wrapped = Frame();
    // No ink right of the rectangle, and several lines of it down the rectangle.
    EXPECT_EQ(Count(wrapped, kYellow, 131, 0, kWidth, kHeight, 100), 0);
    // The rectangle covers rows 40 to 200, and this counts only its lower half, which a single
    // line at the top would not reach.
    EXPECT_GT(Count(wrapped, kYellow, 10, 40, 130, 120), 50);

    // The pivot is the bottom-left corner, so the shrunk rectangle covers rows 40 to 80. One line
    // of 28 pixels fits into 40, but two need 56.
    text->size = {120, 40};  // room for one line of 20-pixel Open Sans (28 pixels high)
    const FrameImage truncated = Frame();
    EXPECT_GT(Count(truncated, kYellow, 10, 40, 130, 80), 50);
    // Rows under the rectangle must stay empty: lines that do not fit are dropped and do not spill
    // out below.
    EXPECT_EQ(Count(truncated, kYellow, 0, 0, kWidth, 40, 100), 0);

    // With overflow the words no longer wrap at the right side, so ink has to appear beyond column
    // 130.
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_GT(Count(Frame(), kYellow, 131, 40, kWidth, 80), 50);
}

TEST_F(SdlUiTest, GlyphsAreRenderedOnceAndSharedByTextsOfOneFace) {
    Text* first = MakeGraphic<Text>(10, 10, 300, 40);
    first->text = "abcabc";
    Frame();
    // Six letters are drawn, but only three different ones are rendered.
    EXPECT_EQ(backend->glyphs().renderedGlyphs(), 3u);
    Text* second = MakeGraphic<Text>(10, 60, 300, 40);
    second->text = "cab";
    Frame();
    Frame();
    // The second text has the same font and size and no new letters, so nothing more is rendered,
    // although 6 + 3 = 9 glyphs are drawn.
    EXPECT_EQ(backend->glyphs().renderedGlyphs(), 3u);
    EXPECT_EQ(backend->lastFrame().glyphs, 9u);
    // Both texts come from one atlas page: one draw call for all of them.
    EXPECT_EQ(backend->lastFrame().drawCalls, 1u);
    // A new size counts as a face of its own: its three letters are rendered again, 3 + 3 = 6, and
    // the cache then holds two faces.
    second->fontSize = 30;
    Frame();
    EXPECT_EQ(backend->glyphs().renderedGlyphs(), 6u);
    EXPECT_EQ(backend->glyphs().faceCount(), 2u);
}

// A text is laid out again only when what its layout depends on changes, and still draws the
// same glyphs in the frames between.
TEST_F(SdlUiTest, AnUnchangedTextKeepsItsLayout) {
    Text* score = MakeGraphic<Text>(10, 10, 300, 40);
    score->text = "Score 10";
    Text* lives = MakeGraphic<Text>(10, 60, 300, 40);
    lives->text = "Lives 3";
    Frame();
    EXPECT_EQ(backend->lastFrame().textLayouts, 2u);
    Frame();
    EXPECT_EQ(backend->lastFrame().textLayouts, 0u);
    // Spaces leave no glyph, so "Score 10" has 7 and "Lives 3" has 6.
    EXPECT_EQ(backend->lastFrame().glyphs, 13u);
    score->text = "Score 20";
    Frame();
    EXPECT_EQ(backend->lastFrame().textLayouts, 1u);
    lives->transform()->position({10.0f, 90.0f, 0.0f});
    Frame();
    EXPECT_EQ(backend->lastFrame().textLayouts, 1u) << "a moved rectangle is laid out again";
    // One text changes its alignment and the other its size, so both have to be laid out again.
    lives->alignment = TextAnchor::MiddleRight;
    score->fontSize = 20;
    const FrameImage frame = Frame();
    EXPECT_EQ(backend->lastFrame().textLayouts, 2u);
    // No colour was set, so the ink is looked for in dark grey. With a tolerance of 40, channels
    // from 10 to 90 match and the black background does not. The text's rectangle ends at x = 310,
    // and right-aligned ink lies in its last third.
    EXPECT_GT(Count(frame, Color32(50, 50, 50, 255), 200, 90, 310, 130), 0) << "drawn at its new anchor";
    lives->gameObject()->SetActive(false);
    // This frame between switching off and on is the one in which the text is not drawn, which
    // makes its kept layout lapse. The score stays visible and unchanged, so only one layout
    // follows.
    Frame();
    lives->gameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(backend->lastFrame().textLayouts, 1u) << "a text not drawn for a frame starts afresh";
}

TEST_F(SdlUiTest, ShadowIsDrawnOffsetBehindItsGraphic) {
    Image* image = MakeGraphic<Image>(100, 100, 40, 40);
    image->color = Color(1.0f, 1.0f, 0.0f);
    Shadow* shadow = image->gameObject()->AddComponent<Shadow>();
    shadow->effectColor = Color(0.0f, 0.0f, 1.0f, 1.0f);
    // Negative y moves the shadow down. The image covers 100 to 140 both ways, so the shadow
    // covers x = 110 to 150 and y = 90 to 130. Hence (145, 95) is shadow alone, (105, 95) lies
    // left of it and (145, 135) above it.
    shadow->effectDistance = {10.0f, -10.0f};
    const FrameImage frame = Frame();
    EXPECT_TRUE(Near(frame.At(120, 120), kYellow));  // the graphic covers its own shadow
    EXPECT_TRUE(Near(frame.At(145, 95), kBlue));     // right of and below the graphic
    EXPECT_TRUE(Near(frame.At(105, 95), kBlack));    // the shadow starts 10 pixels right
    EXPECT_TRUE(Near(frame.At(145, 135), kBlack));
}

TEST_F(SdlUiTest, TextShadowFollowsTheGlyphs) {
    Text* text = MakeGraphic<Text>(20, 100, 280, 60);
    text->text = "IIII";
    text->fontSize = 40;
    text->color = Color(1.0f, 1.0f, 0.0f);
    Shadow* shadow = text->gameObject()->AddComponent<Shadow>();
    shadow->effectColor = Color(0.0f, 0.0f, 1.0f, 1.0f);
    // Only the strip of each shadow that its own glyph leaves uncovered can be seen, so the offset
    // has to show beside and below the strokes.
    shadow->effectDistance = {3.0f, -3.0f};
    const FrameImage frame = Frame();
    EXPECT_GT(Count(frame, kYellow, 20, 100, 300, 160, 60), 100);
    // The region reaches 10 pixels further right and down than the text's, to take in the shifted
    // ink.
    EXPECT_GT(Count(frame, kBlue, 20, 90, 310, 160, 60), 50);
}

struct FillCase {
    const char* name;
    Image::Type type;
    Image::FillMethod method;
    // The meaning depends on the method. In the cases below, 0 is the left for horizontal fills,
    // the bottom for radial 360 and 180 ones and the bottom-left corner for radial 90; 1 is the
    // right for horizontal fills and the top for vertical ones.
    int origin;
    bool clockwise;
    float amount;
    Vector2 filled;  // points in the image's rectangle, normalised from its bottom-left
    // May lie outside the rectangle when the image is drawn whole: x = 1.2 is pixel 60 + 240 =
    // 300, past the image's right side at 260.
    Vector2 empty;
};

// Test names print the case, not its bytes.
void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }

class SdlImageFillTest : public SdlUiTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(SdlImageFillTest, ShowsOnlyTheFilledPart) {
    const FillCase& c = GetParam();
    Image* image = MakeGraphic<Image>(60, 20, 200, 200);
    image->color = Color(1.0f, 1.0f, 0.0f);
    image->type = c.type;
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->fillAmount(c.amount);
    const FrameImage frame = Frame();
    // Turns a normalised point into a frame pixel with the image's own corner and size, so these
    // numbers must match the MakeGraphic call above. For example, x = 0.25 is pixel 110 and 0.75
    // is pixel 210, on either side of a half fill's edge at 160.
    const auto at = [&frame](Vector2 p) {
        return frame.At(60 + static_cast<int>(p.x * 200), 20 + static_cast<int>(p.y * 200));
    };
    EXPECT_TRUE(Near(at(c.filled), kYellow)) << Describe(at(c.filled));
    EXPECT_TRUE(Near(at(c.empty), kBlack)) << Describe(at(c.empty));
}

// "Simple" sets an amount of 0.1 that must be ignored: a horizontal fill of a tenth would miss
// (0.9, 0.9). A quarter of a full circle from the bottom covers the lower left clockwise and the
// lower right counter-clockwise. Half of the 180 degree sweep covers the left half. Half of the 90
// degree sweep turns clockwise about the bottom-left corner, starting at the left side, and so
// covers the part above the diagonal.
INSTANTIATE_TEST_SUITE_P(
    Fills, SdlImageFillTest,
    ::testing::Values(
        FillCase{
            "Simple", Image::Type::Simple, Image::FillMethod::Horizontal, 0, true, 0.1f, {0.9f, 0.9f}, {1.2f, 0.5f}},
        FillCase{"HorizontalFromLeft",
                 Image::Type::Filled,
                 Image::FillMethod::Horizontal,
                 0,
                 true,
                 0.5f,
                 {0.25f, 0.5f},
                 {0.75f, 0.5f}},
        FillCase{"HorizontalFromRight",
                 Image::Type::Filled,
                 Image::FillMethod::Horizontal,
                 1,
                 true,
                 0.5f,
                 {0.75f, 0.5f},
                 {0.25f, 0.5f}},
        FillCase{"VerticalFromTop",
                 Image::Type::Filled,
                 Image::FillMethod::Vertical,
                 1,
                 true,
                 0.5f,
                 {0.5f, 0.75f},
                 {0.5f, 0.25f}},
        FillCase{"Radial360FromBottomClockwise",
                 Image::Type::Filled,
                 Image::FillMethod::Radial360,
                 0,
                 true,
                 0.25f,
                 {0.25f, 0.25f},
                 {0.75f, 0.25f}},
        FillCase{"Radial360FromBottomCounterClockwise",
                 Image::Type::Filled,
                 Image::FillMethod::Radial360,
                 0,
                 false,
                 0.25f,
                 {0.75f, 0.25f},
                 {0.25f, 0.25f}},
        FillCase{"Radial360Full",
                 Image::Type::Filled,
                 Image::FillMethod::Radial360,
                 2,
                 true,
                 1.0f,
                 {0.95f, 0.95f},
                 {1.2f, 0.5f}},
        FillCase{"Radial180FromBottom",
                 Image::Type::Filled,
                 Image::FillMethod::Radial180,
                 0,
                 true,
                 0.5f,
                 {0.25f, 0.5f},
                 {0.75f, 0.5f}},
        FillCase{"Radial90FromBottomLeft",
                 Image::Type::Filled,
                 Image::FillMethod::Radial90,
                 0,
                 true,
                 0.5f,
                 {0.2f, 0.8f},
                 {0.8f, 0.2f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlUiTest, TiledImageRepeatsTheSpriteAtItsSize) {
    // Eight by eight texels: the left half red, the right half blue, at 100 pixels per unit.
    Texture2D* texture = Texture2D::Create("Stripes", 8, 8);
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x) texture->SetPixel(x, y, x < 4 ? Color::red() : Color::blue());
    texture->filterMode(FilterMode::Point);
    texture->Apply();
    // At 100 pixels per unit a texel is one screen pixel, so 32 x 8 holds four tiles side by side
    // in a single row.
    Image* image = MakeGraphic<Image>(100, 100, 32, 8);
    image->sprite = Sprite::Create(texture, Rect(0, 0, 8, 8), Vector2(0.5f, 0.5f), 100.0f);
    image->type = Image::Type::Tiled;
    const FrameImage frame = Frame();
    for (int tile = 0; tile < 4; ++tile) {
        // Offsets 2 and 6 are inside the red and the blue half of a tile. One picture stretched
        // over the image would still be red at pixel 106, where the first tile must be blue.
        EXPECT_TRUE(Near(frame.At(100 + tile * 8 + 2, 104), Color32(255, 0, 0, 255))) << tile;
        EXPECT_TRUE(Near(frame.At(100 + tile * 8 + 6, 104), kBlue)) << tile;
    }
}

TEST_F(SdlUiTest, TilesTooSmallToCountAreDrawnStretchedAndHugeFontsAtTheLargestSize) {
    Image* image = MakeGraphic<Image>(0, 0, kWidth, kHeight);
    // One texel at 10000 pixels per unit: a hundredth of a pixel a tile, millions of tiles.
    image->sprite = Sprite::Create(SolidTexture(Color::blue(), 1, 1), Rect(0, 0, 1, 1), Vector2(0.5f, 0.5f), 10000.0f);
    // At this scale the rectangle would take 32,000 x 24,000 tiles, about 768 million, so tiling
    // them one by one is out of the question.
    image->type = Image::Type::Tiled;
    const FrameImage tiled = Frame();
    EXPECT_TRUE(Near(tiled.At(10, 10), kBlue));
    // Blue near two opposite corners shows that the stretched picture spans the screen.
    EXPECT_TRUE(Near(tiled.At(kWidth - 10, kHeight - 10), kBlue));

    image->enabled(false);
    Text* text = MakeGraphic<Text>(0, 0, kWidth, kHeight);
    text->text = "W";
    text->fontSize = 1000000;
    text->color = Color(1.0f, 1.0f, 0.0f);
    const FrameImage huge = Frame();
    // The oversized glyph is still counted and drawn, not dropped.
    EXPECT_EQ(backend->lastFrame().glyphs, 1u);
    // Thousands of pixels of a 512-pixel W are on screen (a 14-pixel one would have some 60).
    EXPECT_GT(Count(huge, kYellow, 0, 0, kWidth, kHeight), 3000);
}

// A 16 x 16 point-filtered texture cut by borders of 2 (left), 4 (bottom), 6 (right) and 8 (top)
// pixels into nine regions of distinct colours, and the sprite of it with those borders.
class SdlSlicedImageTest : public SdlUiTest {
protected:
    // The order is row * 3 + column, from the bottom row up, and has to stay in step with kColours
    // and with the index computed in MakeSprite.
    enum Piece { BottomLeft, Bottom, BottomRight, Left, Centre, Right, TopLeft, Top, TopRight };
    static constexpr int kLeft = 2, kBottom = 4, kRight = 6, kTop = 8, kSide = 16;
    // The colours differ by far more than Near's tolerance in some channel, and none is black, so
    // a piece can be confused neither with another nor with the background.
    static inline const Color32 kColours[9] = {{255, 0, 0, 255},     {0, 255, 0, 255},     {0, 0, 255, 255},
                                               {255, 255, 0, 255},   {128, 128, 128, 255}, {0, 255, 255, 255},
                                               {255, 255, 255, 255}, {255, 0, 255, 255},   {255, 128, 0, 255}};

    // Gives 0, 1 or 2 for the low border, the middle and the high border. Across, texels 0 to 1, 2
    // to 9 and 10 to 15; upwards, 0 to 3, 4 to 7 and 8 to 15.
    static int Band(int at, int low, int high) { return at < low ? 0 : (at < kSide - high ? 1 : 2); }

    // Hides the base fixture's MakeSprite within this class. The border is given as left, bottom,
    // right, top.
    Sprite* MakeSprite(Vector4 border) {
        Texture2D* texture = Texture2D::Create("Nine", kSide, kSide);
        for (int32_t y = 0; y < kSide; ++y)
            for (int32_t x = 0; x < kSide; ++x) {
                // For example, texel (15, 0) has row band 0 and column band 2, which gives index
                // 2, BottomRight.
                const Color32 c = kColours[Band(y, kBottom, kTop) * 3 + Band(x, kLeft, kRight)];
                texture->SetPixel(x, y, Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f));
            }
        texture->filterMode(FilterMode::Point);
        texture->Apply();
        Sprite* sprite = Sprite::Create(texture, Rect(0, 0, kSide, kSide), Vector2(0.5f, 0.5f), 100.0f);
        sprite->border(border);
        return sprite;
    }

    Image* MakeSliced(float x, float y, float width, float height) {
        Image* image = MakeGraphic<Image>(x, y, width, height);
        // The sprite has 100 pixels per unit, so a border texel is one screen pixel and the tests
        // can compare run lengths with kLeft and the others directly.
        image->sprite = MakeSprite({kLeft, kBottom, kRight, kTop});
        image->type = Image::Type::Sliced;
        return image;
    }

    // How many pixels from (x, y) on, stepping by (dx, dy), have the piece's colour.
    static int Run(const FrameImage& frame, Piece piece, int x, int y, int dx, int dy) {
        // The starting pixel counts, so a walk that begins on another colour gives 0. Contains()
        // is asked before At(), which ends the walk at the edge of the frame.
        int length = 0;
        for (; frame.Contains(x, y) && Near(frame.At(x, y), kColours[piece]); x += dx, y += dy) ++length;
        return length;
    }
};

TEST_F(SdlSlicedImageTest, CornersKeepTheirSizeEdgesStretchAlongAndTheCentreFillsTheMiddle) {
    const int x0 = 40, y0 = 30, x1 = 240, y1 = 180;  // 200 x 150 pixels from a 16 x 16 sprite
    MakeSliced(x0, y0, x1 - x0, y1 - y0);
    const FrameImage frame = Frame();
    // Each corner, walked from the rectangle's corner along both sides.
    EXPECT_EQ(Run(frame, BottomLeft, x0, y0, 1, 0), kLeft);
    EXPECT_EQ(Run(frame, BottomLeft, x0, y0, 0, 1), kBottom);
    // The rectangle's far sides are exclusive, so walks from the right or the top start one pixel
    // inside, at x1 - 1 or y1 - 1.
    EXPECT_EQ(Run(frame, BottomRight, x1 - 1, y0, -1, 0), kRight);
    EXPECT_EQ(Run(frame, BottomRight, x1 - 1, y0, 0, 1), kBottom);
    EXPECT_EQ(Run(frame, TopLeft, x0, y1 - 1, 1, 0), kLeft);
    EXPECT_EQ(Run(frame, TopLeft, x0, y1 - 1, 0, -1), kTop);
    EXPECT_EQ(Run(frame, TopRight, x1 - 1, y1 - 1, -1, 0), kRight);
    EXPECT_EQ(Run(frame, TopRight, x1 - 1, y1 - 1, 0, -1), kTop);
    // The edges run between the corners at their border's thickness.
    const int innerWidth = x1 - x0 - kLeft - kRight, innerHeight = y1 - y0 - kBottom - kTop;
    // Between the corners, 200 - 2 - 6 = 192 pixels remain across and 150 - 4 - 8 = 138 upwards.
    EXPECT_EQ(Run(frame, Bottom, x0 + kLeft, y0, 1, 0), innerWidth);
    // Offsets of 100 across and 70 upwards lie well between the corners, so these walks measure an
    // edge's thickness.
    EXPECT_EQ(Run(frame, Bottom, x0 + 100, y0, 0, 1), kBottom);
    EXPECT_EQ(Run(frame, Top, x0 + kLeft, y1 - 1, 1, 0), innerWidth);
    EXPECT_EQ(Run(frame, Top, x0 + 100, y1 - 1, 0, -1), kTop);
    EXPECT_EQ(Run(frame, Left, x0, y0 + kBottom, 0, 1), innerHeight);
    EXPECT_EQ(Run(frame, Left, x0, y0 + 70, 1, 0), kLeft);
    EXPECT_EQ(Run(frame, Right, x1 - 1, y0 + kBottom, 0, 1), innerHeight);
    EXPECT_EQ(Run(frame, Right, x1 - 1, y0 + 70, -1, 0), kRight);
    // The centre covers all of the middle, and nothing is drawn outside the rectangle.
    EXPECT_EQ(Count(frame, kColours[Centre], x0 + kLeft, y0 + kBottom, x1 - kRight, y1 - kTop, 8),
              innerWidth * innerHeight);
    // The same number over the whole frame means that no pixel of the centre's colour lies outside
    // the middle.
    EXPECT_EQ(Count(frame, kColours[Centre], 0, 0, kWidth, kHeight, 8), innerWidth * innerHeight);
    // With no tolerance, exactly 76800 - 30000 = 46800 black pixels remain, so nothing spills over
    // and the image has no gaps.
    EXPECT_EQ(Count(frame, kBlack, 0, 0, kWidth, kHeight, 0), kWidth * kHeight - (x1 - x0) * (y1 - y0));
}

TEST_F(SdlSlicedImageTest, ARectangleSmallerThanTheBordersShrinksThemAllByOneFactor) {
    // 12 x 6 pixels: the borders need 8 x 12, so they shrink to half (1, 2, 3, 4) and leave no centre.
    const int x0 = 100, y0 = 100, x1 = 112, y1 = 106;
    // The width alone would allow a factor of 12 / 8 = 1.5, the height only 6 / 12 = 0.5. The
    // smaller one applies to both directions, so the side borders shrink although there is room
    // for them.
    Image* image = MakeSliced(x0, y0, x1 - x0, y1 - y0);
    const FrameImage frame = Frame();
    EXPECT_EQ(Run(frame, BottomLeft, x0, y0, 1, 0), 1);
    EXPECT_EQ(Run(frame, BottomLeft, x0, y0, 0, 1), 2);
    EXPECT_EQ(Run(frame, TopLeft, x0, y1 - 1, 0, -1), 4);
    EXPECT_EQ(Run(frame, TopRight, x1 - 1, y1 - 1, -1, 0), 3);
    EXPECT_EQ(Run(frame, BottomRight, x1 - 1, y0, 0, 1), 2);
    // The corners take 1 + 3 of the 12 pixels across, which leaves 8 for each edge.
    EXPECT_EQ(Run(frame, Bottom, x0 + 1, y0, 1, 0), 8);
    EXPECT_EQ(Run(frame, Top, x0 + 1, y1 - 1, 1, 0), 8);
    // The bottom and top borders, 2 + 4, use up the whole height of 6, so the middle row has
    // nothing to show.
    for (const Piece missing : {Centre, Left, Right})
        EXPECT_EQ(Count(frame, kColours[missing], 0, 0, kWidth, kHeight, 8), 0) << missing;

    // No area at all draws nothing.
    image->size = {0.0f, 40.0f};
    // A width of zero is a border case for the shrinking factor too; the frame has to be black
    // throughout.
    EXPECT_EQ(Count(Frame(), kBlack, 0, 0, kWidth, kHeight, 0), kWidth * kHeight);
}

TEST_F(SdlSlicedImageTest, WithoutABorderASlicedImageIsDrawnExactlyAsASimpleOne) {
    for (const bool preserveAspect : {false, true}) {
        SCOPED_TRACE(preserveAspect);
        Image* image = MakeGraphic<Image>(40, 30, 200, 150);
        image->sprite = MakeSprite({0, 0, 0, 0});
        image->preserveAspect = preserveAspect;
        const FrameImage simple = Frame();
        image->type = Image::Type::Sliced;
        const FrameImage sliced = Frame();
        ASSERT_EQ(sliced.pixels.size(), simple.pixels.size());
        // Compared byte for byte, without tolerance. In the check below, a texel is 200 / 16 =
        // 12.5 pixels wide when stretched, so the two texels of the left band take 25. Fitted into
        // 150 pixels it is 9.375 wide, so they take 18.75, seen as 19, starting at 40 + (200 -
        // 150) / 2 = 65.
        EXPECT_TRUE(sliced.pixels == simple.pixels);
        // The whole picture stretched (or fitted, 150 pixels square and centred), not sliced.
        EXPECT_EQ(Run(sliced, BottomLeft, preserveAspect ? 65 : 40, 30, 1, 0), preserveAspect ? 19 : 25);
        // Switched off so that the next pass, which makes an image of its own, does not draw over
        // this one.
        image->gameObject()->SetActive(false);
    }
}

TEST_F(SdlUiTest, UiDrawsOverTheScene) {
    MakeMesh(Mesh::Cube(4.0f), {0.0f, 0.0f, 0.0f}, Color::red());
    Image* image = MakeGraphic<Image>(kWidth / 2 - 10, kHeight / 2 - 10, 20, 20);
    image->color = Color(0.0f, 0.0f, 1.0f);
    const FrameImage frame = Frame();
    EXPECT_TRUE(Near(frame.At(kWidth / 2, kHeight / 2), kBlue));
    // The image ends at x = 170, so pixel 180 shows the cube beside it: the scene is still drawn
    // underneath.
    EXPECT_GT(frame.At(kWidth / 2 + 20, kHeight / 2).r, 100);
}

TEST_F(SdlUiTest, HiddenGraphicsAreNotDrawn) {
    Image* image = MakeGraphic<Image>(100, 100, 40, 40);
    image->color = Color(1.0f, 1.0f, 0.0f);
    // Shows that the image is visible to begin with, as the black pixels below would prove nothing
    // otherwise.
    ASSERT_TRUE(Near(Frame().At(120, 120), kYellow));
    image->enabled(false);
    EXPECT_TRUE(Near(Frame().At(120, 120), kBlack));
    // Each reason for hiding is undone before the next is tried, so that every black pixel has a
    // single cause.
    image->enabled(true);
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Radial360;
    // An empty fill draws nothing, even though the image is enabled.
    image->fillAmount(0.0f);
    EXPECT_TRUE(Near(Frame().At(120, 120), kBlack));
    image->fillAmount(1.0f);
    // Disabling the canvas hides its child while the image itself is enabled and full.
    canvas->GetComponent<Canvas>()->enabled(false);
    EXPECT_TRUE(Near(Frame().At(120, 120), kBlack));
}

}  // namespace
}  // namespace engine::testing
