#include "kit/ui/UiTextPop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiKitTest.h"
#include "engine/core/Log.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::Ref;
using engine::Text;
using engine::Vector3;

constexpr float kSixtyFps = 1.0f / 60.0f;

// A canvas and an orthographic main camera looking along +Z from z = -10. Every pop is made
// as a temporary, the way callers make them: whatever its ticks use must outlive it.
class UiTextPopTest : public UiKitTest {
protected:
    UiTextPopTest() {
        engine::GameObject* object = engine::GameObject::Create("Main Camera");
        object->tag("MainCamera");
        object->transform()->position(Vector3(0.0f, 0.0f, -10.0f));
        camera = object->AddComponent<engine::Camera>();
        camera->orthographic = true;
    }

    enum class Placing { None, OnlyMove, Follow, FollowWithMove };

    Ref<Text> Pop(float lifeTime, Placing placing) {
        UiTextPop pop(lifeTime, "+5 HP");
        pop._TextObject->fontSize = 20;
        switch (placing) {
            case Placing::None:
                break;
            case Placing::OnlyMove:
                pop.SetOnlyMove(kStart, kDrift);
                break;
            case Placing::Follow:
                pop.SetFollowTransform(followed->transform(), kOffset);
                break;
            case Placing::FollowWithMove:
                pop.SetFollowTransformWithMove(followed->transform(), kOffset, kDrift);
                break;
        }
        return pop._TextObject;
    }

    Vector3 ScreenPoint(const Vector3& world) const { return camera->WorldToScreenPoint(world); }
    static Vector3 PositionOf(const Ref<Text>& text) { return text->transform()->position(); }

    // Ticks until the text is gone (at most `limit` frames); the alpha after every frame it lived.
    std::vector<float> AlphasUntilGone(const Ref<Text>& text, int limit = 100) {
        std::vector<float> alphas;
        while (text && static_cast<int>(alphas.size()) < limit) {
            context.Tick();
            if (text) alphas.push_back(text->color.a);
        }
        return alphas;
    }

    static constexpr Vector3 kStart{1.0f, 2.0f, 0.0f};
    static constexpr Vector3 kDrift{0.0f, 1.0f, 0.0f};
    static constexpr Vector3 kOffset{0.0f, 1.5f, 0.0f};
    engine::Camera* camera = nullptr;
    engine::GameObject* followed = engine::GameObject::Create("Hero");
};

TEST_F(UiTextPopTest, MakesAMiddleCentredUnwrappedTextUnderTheCanvas) {
    canvas->transform()->localScale(Vector3(2.0f, 2.0f, 2.0f));
    const Ref<Text> text = Pop(1.0f, Placing::None);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->gameObject()->name(), "textPop");
    EXPECT_EQ(text->transform()->parent(), canvas->transform());
    EXPECT_EQ(text->transform()->localScale(), Vector3::one());
    EXPECT_EQ(PositionOf(text), Vector3::zero());
    EXPECT_EQ(text->text, "+5 HP");
    EXPECT_EQ(text->alignment, engine::TextAnchor::MiddleCenter);
    EXPECT_EQ(text->horizontalOverflow, engine::HorizontalWrapMode::Overflow);
    EXPECT_EQ(text->fontSize, 20);
    // Without loadable resources there is no font; the text's own colour and size stay.
    EXPECT_FALSE(text->font);
    const Text defaults;
    EXPECT_EQ(text->color, defaults.color);
    EXPECT_EQ(text->size, defaults.size);
    EXPECT_TRUE(context.log().Texts(engine::LogLevel::Warning).empty());
}

TEST_F(UiTextPopTest, TakesTheGamesFontFromTheResources) {
    engine::RegisterUiFileLoaders();
    engine::testing::TempFolder assets;
    context.UseAssets(assets.path());
    const auto* font = engine::Resources::Load<engine::Font>("OpenSans-ExtraBoldItalic");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(Pop(1.0f, Placing::None)->font.Get(), font);
}

// Tang runs k / 18 at 60 frames per second over 0.3 s: in over the first three ticks, held,
// out over the last ones, ending at 0 on the tick before the text goes.
TEST_F(UiTextPopTest, FadesInAndOutOverItsLife) {
    context.frameTime = kSixtyFps;
    const Ref<Text> text = Pop(0.3f, Placing::OnlyMove);
    const std::vector<float> alphas = AlphasUntilGone(text);
    EXPECT_FALSE(text);
    ASSERT_EQ(alphas.size(), 18u);
    std::vector<float> expected = {0.2778f, 0.5556f};
    expected.insert(expected.end(), 13, 0.8333f);
    expected.insert(expected.end(), {0.5556f, 0.2778f, 0.0f});
    for (std::size_t i = 0; i < alphas.size(); ++i) EXPECT_NEAR(alphas[i], expected[i], 1e-3f) << "tick " << i + 1;
    EXPECT_EQ(alphas.back(), 0.0f);
}

TEST_F(UiTextPopTest, WithoutAPositioningCallItNeverMovesOrFadesAndStillEndsOnTime) {
    context.frameTime = kSixtyFps;
    const Ref<Text> plain = Pop(0.3f, Placing::None);
    const Ref<Text> placed = Pop(0.3f, Placing::OnlyMove);
    int ticks = 0;
    while (plain && ticks < 100) {
        context.Tick();
        ++ticks;
        if (!plain) break;
        EXPECT_EQ(PositionOf(plain), Vector3::zero());
        EXPECT_EQ(plain->color, Text().color);
    }
    EXPECT_EQ(ticks, 19);  // 18 ticks of life, then the time-out
    EXPECT_FALSE(placed);
}

TEST_F(UiTextPopTest, ALifeOfZeroEndsOnTheFirstTickWithoutPlacing) {
    const Ref<Text> text = Pop(0.0f, Placing::OnlyMove);
    const engine::Color colour = text->color;
    context.Tick();
    EXPECT_FALSE(text);
    EXPECT_EQ(colour, Text().color);
}

// Frames of 0.25 s: the drift after k ticks is k / 4 of the drift velocity. The text stays where
// it was made until the first tick.
TEST_F(UiTextPopTest, PlacesTheTextAtTheScreenPointOfItsWorldPoint) {
    context.frameTime = 0.25f;
    struct Case {
        Placing placing;
        bool follows;
        bool drifts;
    };
    for (const Case& c : {Case{Placing::OnlyMove, false, true}, Case{Placing::Follow, true, false},
                          Case{Placing::FollowWithMove, true, true}}) {
        SCOPED_TRACE(static_cast<int>(c.placing));
        followed->transform()->position(Vector3(-3.0f, 0.5f, 4.0f));
        const Ref<Text> text = Pop(2.0f, c.placing);
        EXPECT_EQ(PositionOf(text), Vector3::zero());
        for (int k = 1; k <= 3; ++k) {
            context.Tick();
            const Vector3 base = c.follows ? followed->transform()->position() + kOffset : kStart;
            const Vector3 drift = c.drifts ? kDrift * (0.25f * static_cast<float>(k)) : Vector3::zero();
            EXPECT_EQ(PositionOf(text), ScreenPoint(base + drift)) << "tick " << k;
            followed->transform()->Translate(Vector3(1.0f, 0.0f, 0.0f), engine::Space::World);
        }
        engine::Object::DestroyImmediate(text->gameObject());
    }
    // The projection itself: the camera's centre line meets the middle of the screen, 10 deep.
    EXPECT_EQ(ScreenPoint(Vector3::zero()),
              Vector3(static_cast<float>(camera->pixelWidth()) / 2, static_cast<float>(camera->pixelHeight()) / 2, 10));
}

TEST_F(UiTextPopTest, OfTwoPositioningCallsTheLaterDecides) {
    UiTextPop pop(1.0f, "x");
    pop.SetOnlyMove(kStart, Vector3::zero());
    pop.SetFollowTransform(followed->transform(), kOffset);
    const Ref<Text> text = pop._TextObject;
    context.Tick();
    EXPECT_EQ(PositionOf(text), ScreenPoint(followed->transform()->position() + kOffset));
}

// The followed object goes after the second tick: the text stays where it was, keeps fading and
// goes on time.
TEST_F(UiTextPopTest, OutlivingTheFollowedTransformItStaysAtItsLastPlace) {
    context.frameTime = kSixtyFps;
    for (const Placing placing : {Placing::Follow, Placing::FollowWithMove}) {
        SCOPED_TRACE(static_cast<int>(placing));
        followed = engine::GameObject::Create("Hero");
        followed->transform()->position(Vector3(2.0f, 1.0f, 0.0f));
        const Ref<Text> text = Pop(0.3f, placing);
        context.Tick(2);
        const Vector3 last = PositionOf(text);
        EXPECT_NE(last, Vector3::zero());
        engine::Object::Destroy(followed);
        const std::vector<float> alphas = AlphasUntilGone(text);
        ASSERT_EQ(alphas.size(), 16u);
        EXPECT_EQ(alphas.back(), 0.0f);
        EXPECT_FALSE(text);
    }
}

// The text keeps the place it has and still fades.
TEST_F(UiTextPopTest, WithoutAMainCameraTheTextStaysWhereItIs) {
    engine::Object::DestroyImmediate(camera->gameObject());
    const Ref<Text> text = Pop(1.0f, Placing::OnlyMove);
    text->transform()->position(Vector3(10.0f, 20.0f, 0.0f));
    context.Tick(3);
    EXPECT_EQ(PositionOf(text), Vector3(10.0f, 20.0f, 0.0f));
    EXPECT_LT(text->color.a, 1.0f);
}

// A text destroyed by other means, here with its canvas, leaves the timer nothing to touch.
TEST_F(UiTextPopTest, ATextDestroyedWithItsCanvasEndsTheTicksQuietly) {
    const Ref<Text> text = Pop(0.1f, Placing::OnlyMove);
    context.Tick();
    engine::Object::DestroyImmediate(canvas->gameObject());
    EXPECT_FALSE(text);
    ASSERT_NE(engine::GameObject::Find("WaitTimer"), nullptr);
    context.Tick(10);
    EXPECT_EQ(engine::GameObject::Find("WaitTimer"), nullptr);
}

// An inactive canvas is no canvas: the text goes to the root, with one warning for the pop and
// none for its ticks; it still lives and ends as usual.
TEST_F(UiTextPopTest, WithoutAnActiveCanvasTheTextIsMadeAtTheRootWithOneWarning) {
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "no canvas" : "inactive canvas");
        if (removed)
            engine::Object::DestroyImmediate(canvas->gameObject());
        else
            canvas->gameObject()->SetActive(false);
        context.log().Clear();
        const Ref<Text> text = Pop(0.1f, Placing::OnlyMove);
        EXPECT_EQ(text->transform()->parent(), nullptr);
        EXPECT_EQ(PositionOf(text), Vector3::zero());
        context.Tick(3);
        EXPECT_EQ(PositionOf(text), ScreenPoint(kStart + kDrift * (3 * context.frameTime)));
        context.Tick(5);
        EXPECT_FALSE(text);
        const std::vector<std::string> warnings = context.log().Texts(engine::LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("textPop"), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("\"Canvas\""), std::string::npos) << warnings[0];
    }
}

}  // namespace
}  // namespace QuorvelGameKit::testing
