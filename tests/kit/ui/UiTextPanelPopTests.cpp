/*
 * Checks a component that builds a text panel over its object on ShowPanel and removes it on
 * HidePanel. Both calls start a timer that animates the panel's scale in the frames after, and the
 * time-out of a shrink destroys the panel. The tests reach the panel through the component's own
 * reference, which reads as null once the panel is gone, and count the timers at the scene's root
 * to see which animations still run.
 */
#include "kit/ui/UiTextPanelPop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiKitTest.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "kit/variables/StringVariable.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// A sign at (2, 1, 0) with a text panel shown 1.5 units above it, an orthographic main camera
// looking along +Z from z = -10, and frames of 0.02 s: a 0.05 s animation ticks at progress
// 0.4, 0.8 and 1, and times out in the fourth frame.
class UiTextPanelPopTest : public UiKitTest {
protected:
    UiTextPanelPopTest() {
        GameObject* eye = GameObject::Create("Main Camera");
        eye->tag("MainCamera");
        eye->transform()->position(Vector3(0.0f, 0.0f, -10.0f));
        camera = eye->AddComponent<engine::Camera>();
        camera->orthographic = true;

        sign->transform()->position(Vector3(2.0f, 1.0f, 0.0f));
        pop = sign->AddComponent<UiTextPanelPop>();
        // These settings differ from one another, so a built panel that mixed up two of them would
        // show it.
        pop->_PanelColor = engine::Color(0.2f, 0.4f, 0.6f, 0.8f);
        pop->_PanelSize = Vector2(200.0f, 80.0f);
        pop->_Offset = Vector3(0.0f, 1.5f, 0.0f);
        pop->_Text.Constance = "Open the gate";
        pop->_FontSize = 18;
        pop->_FontColor = engine::Color(1.0f, 1.0f, 0.0f, 1.0f);
    }

    GameObject* Panel() const { return pop->_panelObject.Get(); }
    // Needs a panel: Panel() returns null before the first ShowPanel and after the panel is
    // destroyed.
    float PanelScale() const { return Panel()->transform()->localScale().x; }
    // Counts growths and shrinks alike, since both run on timers of the same name.
    static int TimersRunning() {
        int count = 0;
        for (GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
            count += root->name() == "WaitTimer" ? 1 : 0;
        return count;
    }

    engine::Camera* camera = nullptr;
    // Created by its initializer, so it exists before the constructor body places it and adds the
    // component.
    GameObject* sign = GameObject::Create("Sign");
    UiTextPanelPop* pop = nullptr;
};

TEST_F(UiTextPanelPopTest, ShowPanelBuildsASlicedImageWithItsTextUnderTheCanvas) {
    // The loaders and the asset folder have to be in place before the font is loaded, or the
    // assertion below stops the test.
    engine::RegisterUiFileLoaders();
    engine::testing::TempFolder assets;
    context.UseAssets(assets.path());
    pop->_Font = engine::Resources::Load<engine::Font>("OpenSans-ExtraBoldItalic");
    ASSERT_TRUE(pop->_Font);

    pop->ShowPanel();
    GameObject* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name(), "GameObject");
    EXPECT_EQ(panel->transform()->parent(), canvas->transform());
    const auto* image = panel->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->sprite);
    EXPECT_EQ(image->color, pop->_PanelColor);
    EXPECT_EQ(image->size, pop->_PanelSize);
    EXPECT_EQ(image->type, engine::Image::Type::Sliced);
    EXPECT_EQ(panel->GetComponent<engine::Shadow>(), nullptr);
    EXPECT_EQ(panel->GetComponent<engine::Button>(), nullptr);

    ASSERT_EQ(panel->transform()->childCount(), 1u);
    GameObject* label = panel->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(label->name(), "GameObject");
    EXPECT_EQ(label->transform()->localScale(), Vector3::one());
    const auto* text = label->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Open the gate");
    EXPECT_EQ(text->fontSize, 18);
    // The label is as large as the panel, so centring the text in the label centres it in the
    // panel.
    EXPECT_EQ(text->size, pop->_PanelSize);
    EXPECT_EQ(text->alignment, engine::TextAnchor::MiddleCenter);
    EXPECT_EQ(text->font, pop->_Font);
    EXPECT_EQ(text->color, pop->_FontColor);
    EXPECT_TRUE(context.log().Texts(engine::LogLevel::Warning).empty());
}

// Shown at natural scale until the growth's first tick; from the first frame on it sits at the
// screen point of the sign's position plus the offset, and follows the sign.
TEST_F(UiTextPanelPopTest, ThePanelGrowsInAndFollowsTheObject) {
    pop->ShowPanel();
    EXPECT_EQ(Panel()->transform()->localScale(), Vector3::one());
    std::vector<float> scales;
    // Progress grows by 0.02 / 0.05 = 0.4 a frame. The third step would be 1.2 and is cut to 1;
    // the fourth frame is the time-out and leaves the scale at 1.
    for (int frame = 0; frame < 4; ++frame) {
        context.Tick();
        scales.push_back(PanelScale());
        EXPECT_EQ(Panel()->transform()->position(), camera->WorldToScreenPoint(Vector3(2.0f, 2.5f, 0.0f)));
    }
    // PanelScale reads x alone, so the whole vector is compared once at the end.
    EXPECT_EQ(Panel()->transform()->localScale(), Vector3::one());
    for (std::size_t i = 0; i < scales.size(); ++i)
        EXPECT_NEAR(scales[i], std::vector<float>({0.4f, 0.8f, 1.0f, 1.0f})[i], 1e-5f) << "frame " << i + 1;

    sign->transform()->position(Vector3(-1.0f, 0.0f, 3.0f));
    context.Tick();
    // The sign's new position plus the offset: y is 0 + 1.5, while x and z are the sign's own.
    EXPECT_EQ(Panel()->transform()->position(), camera->WorldToScreenPoint(Vector3(-1.0f, 1.5f, 3.0f)));
    EXPECT_EQ(TimersRunning(), 0);
}

TEST_F(UiTextPanelPopTest, ShowPanelTwiceShowsOnePanel) {
    pop->ShowPanel();
    GameObject* first = Panel();
    context.Tick();
    pop->ShowPanel();
    EXPECT_EQ(Panel(), first);
    EXPECT_EQ(canvas->transform()->childCount(), 1u);
    EXPECT_EQ(TimersRunning(), 1);  // the first growth only
}

// While it shrinks the panel still exists, so ShowPanel does nothing; once it is gone a new one
// can be shown.
TEST_F(UiTextPanelPopTest, HidePanelShrinksAndThenDestroysThePanel) {
    pop->ShowPanel();
    // Four frames see the growth through its time-out, so the shrink alone writes the scale from
    // here on.
    context.Tick(4);
    // This copy keeps naming the first panel, both to see it destroyed and to tell it from the one
    // shown later.
    const engine::Ref<GameObject> panel = pop->_panelObject;
    pop->HidePanel();
    std::vector<float> scales;
    for (int frame = 0; frame < 3; ++frame) {
        context.Tick();
        scales.push_back(PanelScale());
        pop->ShowPanel();
        EXPECT_EQ(pop->_panelObject, panel);
    }
    // The scale is 1 - progress: 0.6, 0.2 and 0. The panel still exists at scale 0 and goes in the
    // fourth frame.
    for (std::size_t i = 0; i < scales.size(); ++i)
        EXPECT_NEAR(scales[i], std::vector<float>({0.6f, 0.2f, 0.0f})[i], 1e-5f) << "frame " << i + 1;
    context.Tick();
    EXPECT_FALSE(panel);
    EXPECT_FALSE(pop->_panelObject);
    EXPECT_EQ(canvas->transform()->childCount(), 0u);

    pop->ShowPanel();
    ASSERT_TRUE(pop->_panelObject);
    EXPECT_NE(pop->_panelObject, panel);
}

TEST_F(UiTextPanelPopTest, HidingTwiceRunsBothShrinksAndDestroysThePanelOnce) {
    pop->HidePanel();
    EXPECT_EQ(TimersRunning(), 0);  // nothing to hide
    pop->ShowPanel();
    context.Tick(4);
    pop->HidePanel();
    context.Tick();
    pop->HidePanel();
    EXPECT_EQ(TimersRunning(), 2);
    // The first shrink is now in its fourth frame, times out and destroys the panel. The second
    // started a frame later, so it is still running and ticks on without a panel.
    context.Tick(3);
    EXPECT_FALSE(pop->_panelObject);
    EXPECT_EQ(TimersRunning(), 1);
    context.Tick(2);
    EXPECT_EQ(TimersRunning(), 0);
}

TEST_F(UiTextPanelPopTest, APanelDestroyedByOtherMeansEndsItsAnimationsQuietly) {
    pop->ShowPanel();
    context.Tick();
    // The panel goes at once while the growth's timer is one frame old, so its remaining ticks
    // find no panel. Five frames are more than the four an animation takes.
    engine::Object::DestroyImmediate(Panel());
    context.Tick(5);
    EXPECT_EQ(TimersRunning(), 0);
    pop->ShowPanel();
    // No frame runs between the two calls, so a growth and a shrink are both waiting when the
    // panel goes.
    pop->HidePanel();
    engine::Object::DestroyImmediate(Panel());
    context.Tick(5);
    EXPECT_EQ(TimersRunning(), 0);
    EXPECT_FALSE(pop->_panelObject);
}

// One warning for each panel made at the root, none for the frames that follow.
TEST_F(UiTextPanelPopTest, WithoutACanvasThePanelIsMadeAtTheRootWithOneWarning) {
    // The fixture's canvas pointer must not be used after this.
    engine::Object::DestroyImmediate(canvas->gameObject());
    pop->ShowPanel();
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->transform()->parent(), nullptr);
    context.Tick(5);
    EXPECT_EQ(Panel()->transform()->position(), camera->WorldToScreenPoint(Vector3(2.0f, 2.5f, 0.0f)));
    pop->HidePanel();
    // The shrink has to finish first: while the old panel exists, ShowPanel builds nothing and
    // there would be no second warning.
    context.Tick(5);
    pop->ShowPanel();
    context.Tick(5);
    const std::vector<std::string> warnings = context.log().Texts(engine::LogLevel::Warning);
    // Two panels were built over fifteen frames, so two warnings show that the count follows the
    // panels and not the frames.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("UiTextPanelPop on \"Sign\""), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("\"Canvas\""), std::string::npos) << warnings[0];
}

// The panel stays where it is and still grows.
TEST_F(UiTextPanelPopTest, WithoutAMainCameraThePanelIsNotMoved) {
    // The camera goes before the panel is built, so no frame has placed the panel and it is still
    // at the origin below.
    engine::Object::DestroyImmediate(camera->gameObject());
    pop->ShowPanel();
    context.Tick(4);
    EXPECT_EQ(Panel()->transform()->position(), Vector3::zero());
    EXPECT_EQ(Panel()->transform()->localScale(), Vector3::one());
}

// Editor-wired events call the operations by name; the text is read from the shared variable
// at the moment the panel is built.
TEST_F(UiTextPanelPopTest, ShowAndHideAreCallableByNameAndTheTextIsReadWhenBuilt) {
    auto* variable = engine::DataAsset::CreateInstance<StringVariable>();
    variable->Value = "first";
    // With IsConstant false the text comes from Variable and not from the constant the fixture
    // set.
    pop->_Text.IsConstant = false;
    pop->_Text.Variable = variable;
    const engine::TypeInfo* type = engine::TypeRegistry::Global().Find("UiTextPanelPop");
    ASSERT_NE(type, nullptr);
    ASSERT_NE(type->FindMethod("ShowPanel"), nullptr);
    ASSERT_NE(type->FindMethod("HidePanel"), nullptr);

    type->FindMethod("ShowPanel")->invoke(*pop, engine::Variant());
    ASSERT_TRUE(pop->_panelObject);
    // This pointer is into the panel's label, so it may be read until the panel is destroyed at
    // the end of the test.
    const auto* text = Panel()->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>();
    EXPECT_EQ(text->text, "first");
    variable->Value = "second";
    context.Tick();
    EXPECT_EQ(text->text, "first");
    type->FindMethod("HidePanel")->invoke(*pop, engine::Variant());
    // The growth is one frame old when the shrink starts; the shrink still takes its three ticks
    // and the time-out.
    context.Tick(4);
    EXPECT_FALSE(pop->_panelObject);
}

TEST_F(UiTextPanelPopTest, WarnsOfAPanelThatCannotBeSeenOrBuilt) {
    // The fragments stand in the order of the expected warnings, one for each; an empty list means
    // that there must be none.
    struct Case {
        const char* name;
        void (*configure)(UiTextPanelPop&);
        std::vector<std::string> fragments;
    };
    const std::vector<Case> cases = {
        {"configured (no sprite is a plain panel)", [](UiTextPanelPop&) {}, {}},
        {"default size", [](UiTextPanelPop& p) { p._PanelSize = Vector2(0.0f, 0.0f); }, {"_PanelSize is (0, 0)"}},
        {"no height", [](UiTextPanelPop& p) { p._PanelSize = Vector2(100.0f, 0.0f); }, {"_PanelSize is (100, 0)"}},
        {"unset variable", [](UiTextPanelPop& p) { p._Text.IsConstant = false; }, {"_Text reads a StringVariable"}},
        {"no font size", [](UiTextPanelPop& p) { p._FontSize = 0; }, {"_FontSize is 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own component, so no setting carries over to the next. The size is
        // copied because a size of zero would add a warning of its own.
        auto* fresh = GameObject::Create("Fresh")->AddComponent<UiTextPanelPop>();
        fresh->_PanelSize = pop->_PanelSize;
        c.configure(*fresh);
        std::vector<std::string> warnings;
        fresh->CollectWarnings(warnings);
        // Stops here if the counts differ, since the loop below uses one index for both lists.
        ASSERT_EQ(warnings.size(), c.fragments.size());
        for (std::size_t i = 0; i < warnings.size(); ++i)
            EXPECT_NE(warnings[i].find(c.fragments[i]), std::string::npos) << warnings[i];
    }
}

}  // namespace
}  // namespace QuorvelGameKit::testing
