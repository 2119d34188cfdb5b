/*
 * Checks a component that pops up a button on the canvas for an object in the world. The fixture
 * provides a camera and a door carrying the component, on top of the base's canvas. ShowPanel
 * builds the panel, which the tests reach through _ButtonObject; frames then run its growth and
 * placement, and after HidePanel its shrinking and removal.
 */
#include "kit/ui/UiButtonPop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiKitTest.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Frames of 0.02 s: the 0.05 s growth and shrink tick three times and time out in the fourth.
class UiButtonPopTest : public UiKitTest {
protected:
    UiButtonPopTest() {
        GameObject* eye = GameObject::Create("Main Camera");
        eye->tag("MainCamera");
        eye->transform()->position(Vector3(0.0f, 0.0f, -10.0f));
        camera = eye->AddComponent<engine::Camera>();
        camera->orthographic = true;

        door->transform()->position(Vector3(-2.0f, 0.0f, 1.0f));
        pop = door->AddComponent<UiButtonPop>();
        pop->_ButtonColor = engine::Color(0.5f, 0.5f, 1.0f, 1.0f);
        pop->_ButtonSize = Vector2(120.0f, 40.0f);
        pop->_Offset = Vector3(0.0f, 1.0f, 0.0f);
        pop->_Text.Constance = "Enter";
    }

    engine::Camera* camera = nullptr;
    // This initializer runs after the UiWorld base has set up its world and before the constructor
    // body, which already uses the door.
    GameObject* door = GameObject::Create("Door");
    UiButtonPop* pop = nullptr;
};

TEST_F(UiButtonPopTest, ThePoppedButtonCarriesAShadowAndAButtonWithTheirDefaults) {
    // The panel is complete when ShowPanel returns, so no frame is run before the checks.
    pop->ShowPanel();
    GameObject* panel = pop->_ButtonObject.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->transform()->parent(), canvas->transform());
    const auto* image = panel->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->type, engine::Image::Type::Sliced);
    EXPECT_EQ(image->color, pop->_ButtonColor);
    EXPECT_EQ(image->size, pop->_ButtonSize);

    const auto* shadow = panel->GetComponent<engine::Shadow>();
    ASSERT_NE(shadow, nullptr);
    // Comparing with a fresh Shadow keeps the test valid if the engine's default values change.
    const engine::Shadow defaultShadow;
    EXPECT_EQ(shadow->effectColor, defaultShadow.effectColor);
    EXPECT_EQ(shadow->effectDistance, defaultShadow.effectDistance);
    const auto* button = panel->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    // The popped button comes without click handlers; the component adds none itself.
    EXPECT_FALSE(button->onClick.HasListeners());

    ASSERT_EQ(panel->transform()->childCount(), 1u);
    const auto* text = panel->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Enter");
    EXPECT_EQ(text->fontSize, 14);
    EXPECT_EQ(text->color, engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(text->size, pop->_ButtonSize);
}

TEST_F(UiButtonPopTest, ShowsFollowsAndHidesLikeAPanel) {
    pop->ShowPanel();
    context.Tick(4);
    GameObject* panel = pop->_ButtonObject.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->transform()->localScale(), Vector3::one());
    // The followed point is the door's position plus _Offset: (-2, 0, 1) + (0, 1, 0) = (-2, 1, 1).
    EXPECT_EQ(panel->transform()->position(), camera->WorldToScreenPoint(Vector3(-2.0f, 1.0f, 1.0f)));
    // Showing an open panel again keeps the same object instead of building a second one.
    pop->ShowPanel();
    EXPECT_EQ(pop->_ButtonObject.Get(), panel);

    pop->HidePanel();
    // After three frames the scale is already zero but the object still exists; the fourth frame
    // removes it. From then on only the handle may be asked, not the raw panel pointer.
    context.Tick(3);
    ASSERT_TRUE(pop->_ButtonObject);
    EXPECT_EQ(panel->transform()->localScale(), Vector3::zero());
    context.Tick();
    EXPECT_FALSE(pop->_ButtonObject);
}

TEST_F(UiButtonPopTest, WarnsOfAButtonWithoutArea) {
    std::vector<std::string> warnings;
    pop->CollectWarnings(warnings);
    EXPECT_TRUE(warnings.empty());
    // One zero side is enough for an empty area. The list was still empty after the first call, so
    // the single warning comes from this size.
    pop->_ButtonSize = Vector2(0.0f, 40.0f);
    pop->CollectWarnings(warnings);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("_ButtonSize is (0, 40)"), std::string::npos) << warnings[0];
}

}  // namespace
}  // namespace QuorvelGameKit::testing
