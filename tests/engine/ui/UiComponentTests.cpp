/*
 * Checks the geometry of UI graphics and the draw list built from them. The first tests cover the
 * screen rectangle that pivot, size and scale produce, and how hit testing uses it. The Image
 * tests then cut a rectangle down by fill amount, method and origin. The last test collects a
 * small scene into draw items and checks each item's graphic, kind, shadow and canvas. Most tests
 * call the components or UiSystem directly instead of running frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "TestContext.h"
#include "UiTestScene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine::testing {
namespace {

// Compares each field to within a few units in the last place, so rounding in the scaling does not
// fail a test.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

TEST(GraphicTest, TheScreenRectangleIsThePositionLessPivotTimesScaledSize) {
    struct Case {
        const char* name;
        Vector2 pivot;
        Vector3 parentScale;
        Vector3 ownScale;
        Rect expected;
    };
    // A 100 x 40 graphic whose object sits at (200, 300) under a parent at (10, 10).
    for (const Case& c : {
             // With a centre pivot, x is 200 - 0.5 * 100 = 150 and y is 300 - 0.5 * 40 = 280.
             // Scaling by 1.5 gives 150 x 60, so x becomes 200 - 75 = 125 and y 300 - 30 = 270.
             // Mirroring lets the graphic run left from 200 to 100, and the rectangle is still
             // given from its low edge with a positive width.
             Case{"centre pivot", {0.5f, 0.5f}, Vector3::one(), Vector3::one(), {150, 280, 100, 40}},
             Case{"bottom-left pivot", {0, 0}, Vector3::one(), Vector3::one(), {200, 300, 100, 40}},
             Case{"top-right pivot", {1, 1}, Vector3::one(), Vector3::one(), {100, 260, 100, 40}},
             Case{"punch-scaled by 1.5", {0.5f, 0.5f}, Vector3::one(), {1.5f, 1.5f, 1.5f}, {125, 270, 150, 60}},
             Case{"parent scaled by 2", {0, 0}, {2, 2, 1}, Vector3::one(), {200, 300, 200, 80}},
             Case{"mirrored on x", {0, 0}, Vector3::one(), {-1, 1, 1}, {100, 300, 100, 40}},
             Case{"scaled to nothing", {0.5f, 0.5f}, Vector3::one(), Vector3::zero(), {200, 300, 0, 0}},
         }) {
        SCOPED_TRACE(c.name);
        TestContext context;
        GameObject* parent = GameObject::Create("Parent");
        parent->transform()->position(Vector3(10, 10, 0));
        parent->transform()->localScale(c.parentScale);
        GameObject* object = GameObject::Create("Graphic");
        object->transform()->SetParent(parent->transform(), false);
        // Set in world space after parenting, so the pivot lands on (200, 300) whatever the
        // parent's offset and scale.
        object->transform()->position(Vector3(200, 300, 0));
        object->transform()->localScale(c.ownScale);
        auto* image = object->AddComponent<Image>();
        image->size = Vector2(100, 40);
        image->pivot = c.pivot;
        ExpectRect(image->ScreenRect(), c.expected);
    }
}

TEST(GraphicTest, AGraphicScaledToNothingIsNeverHit) {
    TestContext context;
    Canvas* canvas = MakeCanvas();
    Image* image = AddImage(*canvas, "Grow", {100, 100});
    image->transform()->localScale(Vector3::zero());
    UiSystem& ui = context.world().GetOrAddSystem<UiSystem>();
    // No frame runs here, so the hit targets are refreshed by hand after each change of scale.
    ui.RefreshHitTargets();
    EXPECT_EQ(ui.Raycast({100, 100}), nullptr);
    image->transform()->localScale(Vector3::one());
    ui.RefreshHitTargets();
    EXPECT_EQ(ui.Raycast({100, 100}), image->gameObject());
    EXPECT_EQ(ui.Raycast({125, 100}), nullptr);  // the high edges are outside
    // The low edges do belong to the image: 100 - 25 = 75 is a hit on both axes.
    EXPECT_EQ(ui.Raycast({75, 75}), image->gameObject());
}

TEST(ImageTest, FillAmountStaysWithinZeroAndOne) {
    struct Case {
        float written;
        float read;
    };
    TestContext context;
    auto* image = GameObject::Create("Bar")->AddComponent<Image>();
    EXPECT_EQ(image->fillAmount(), 1.0f);
    // NaN needs its own handling: a plain std::clamp would return it unchanged, because
    // comparisons with NaN are false. Here it reads back as 0, while infinity becomes 1.
    for (const Case& c :
         {Case{0.25f, 0.25f}, Case{-0.5f, 0.0f}, Case{2.0f, 1.0f}, Case{1.0f, 1.0f},
          Case{std::numeric_limits<float>::infinity(), 1.0f}, Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        image->fillAmount(c.written);
        EXPECT_EQ(image->fillAmount(), c.read) << "written " << c.written;
    }
}

TEST(ImageTest, HorizontalAndVerticalFillsShowTheFilledPartFromTheirOrigin) {
    struct Case {
        const char* name;
        Image::Type type;
        Image::FillMethod method;
        int32_t origin;
        Rect expected;
    };
    const Rect whole(10, 20, 200, 40);
    for (const Case& c : {
             // A quarter of the width 200 is 50. From the left it starts at 10, from the right at
             // 10 + 200 - 50 = 160. Vertically a quarter of 40 is 10, so the top part starts at 20
             // + 40 - 10 = 50.
             Case{"left", Image::Type::Filled, Image::FillMethod::Horizontal, 0, {10, 20, 50, 40}},
             Case{"right", Image::Type::Filled, Image::FillMethod::Horizontal, 1, {160, 20, 50, 40}},
             Case{"bottom", Image::Type::Filled, Image::FillMethod::Vertical, 0, {10, 20, 200, 10}},
             Case{"top", Image::Type::Filled, Image::FillMethod::Vertical, 1, {10, 50, 200, 10}},
             Case{"radial: the backend cuts it", Image::Type::Filled, Image::FillMethod::Radial360, 0, whole},
             Case{"not filled", Image::Type::Sliced, Image::FillMethod::Horizontal, 0, whole},
         }) {
        SCOPED_TRACE(c.name);
        TestContext context;
        auto* image = GameObject::Create("Bar")->AddComponent<Image>();
        // The fill settings apply when the type is Filled; the Sliced case has the same amount and
        // must keep the whole rectangle.
        image->type = c.type;
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount(0.25f);
        ExpectRect(image->FilledRect(whole), c.expected);
    }
}

TEST(UiDrawListTest, ItemsCarryTheirKindShadowAndRootCanvas) {
    TestContext context;
    Canvas* canvas = MakeCanvas();
    Image* panel = AddImage(*canvas, "Panel", {100, 100}, 200);
    panel->gameObject()->AddComponent<Canvas>();  // nested: drawn as part of the outer canvas
    GameObject* label = GameObject::Create("Label");
    label->transform()->SetParent(panel->transform(), false);
    auto* text = label->AddComponent<Text>();
    auto* shadow = label->AddComponent<Shadow>();
    label->AddComponent<Shadow>()->effectDistance = Vector2(5, 5);  // only the first shadow counts
    // A disabled shadow counts as none, which the check on the third item confirms.
    auto* off = AddImage(*canvas, "Off", {100, 100})->gameObject()->AddComponent<Shadow>();
    off->enabled(false);

    std::vector<UiDrawItem> items;
    context.world().GetOrAddSystem<UiSystem>().CollectDrawItems(items);
    // Panel, Label and Off: canvases add no items of their own, and Label comes right after its
    // parent.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].graphic, panel);
    EXPECT_EQ(items[0].kind, UiDrawKind::Image);
    EXPECT_EQ(items[0].shadow, nullptr);
    EXPECT_EQ(items[1].graphic, text);
    EXPECT_EQ(items[1].kind, UiDrawKind::Text);
    EXPECT_EQ(items[1].shadow, shadow);
    // The outer canvas, although the nested one on the panel is nearer to the label.
    EXPECT_EQ(items[1].canvas, canvas);
    ExpectRect(items[1].rect, text->ScreenRect());
    EXPECT_EQ(items[2].shadow, nullptr);

    // The shadow keeps its own alpha, or follows the graphic's.
    text->color.a = 0.5f;
    // The shadow's own alpha is 0.5. Following the text it becomes 0.5 * 0.5 = 0.25, and with
    // useGraphicAlpha off it stays 0.5.
    EXPECT_FLOAT_EQ(shadow->ShadowColor(*text).a, 0.25f);
    shadow->useGraphicAlpha = false;
    EXPECT_FLOAT_EQ(shadow->ShadowColor(*text).a, 0.5f);
}

}  // namespace
}  // namespace engine::testing
