/*
 * Checks that UI content loads from disk: fonts by name, and a whole scene with its component
 * values and wired events. The font tests run on an empty temporary asset folder, so each one
 * decides whether a name is found there or among the system's fonts. The scene test reads the
 * checked-in test data, compares the loaded fields, then clicks and touches to see that the calls
 * wired in the file take effect. In both, the types are registered before any content is loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(QUORVEL_SOURCE_DIR) / "tests/data/ui";
// The font tests compare against and copy from this folder, so the Open Sans files have to be
// installed here on the machine that runs them.
const fs::path kSystemFonts = "/usr/share/fonts/truetype/open-sans";

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUiTypes(TypeRegistry::Global());
        context.UseAssets(assets.path());
    }

    // `to` is relative to the asset folder, and missing parent folders are made. copy_file throws
    // when the source is missing or the target exists, which fails the test.
    void CopySystemFont(const char* name, const fs::path& to) {
        fs::create_directories((assets.path() / to).parent_path());
        fs::copy_file(kSystemFonts / (std::string(name) + ".ttf"), assets.path() / to);
    }

    // Declared before `context`, so the folder is still there while the context that uses it is
    // destroyed.
    TempFolder assets;
    TestContext context;
};

TEST_F(FontTest, TheGamesFontResolvesFromTheSystemWhenTheAssetsHaveNone) {
    auto* font = Resources::Load<Font>("OpenSans-ExtraBoldItalic");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->name(), "OpenSans-ExtraBoldItalic");
    EXPECT_EQ(font->path(), kSystemFonts / "OpenSans-ExtraBoldItalic.ttf");
    // A second load gives the same object, so fonts can be compared by pointer.
    EXPECT_EQ(Resources::Load<Font>("OpenSans-ExtraBoldItalic"), font);
    // The system's fonts are found by bare file name: a folder in front or a step through ".."
    // must not lead to them.
    for (const char* missing : {"NoSuchFont", "Fonts/OpenSans-ExtraBoldItalic", "../open-sans/OpenSans-Bold", ""})
        EXPECT_EQ(Resources::Load<Font>(missing), nullptr) << missing;
}

TEST_F(FontTest, AFontShippedUnderAssetsWinsOverTheSystemOne) {
    // The file holds Open Sans Regular, yet the font is called "Title": the name comes from the
    // file and not from the data in it.
    CopySystemFont("OpenSans-Regular", "Fonts/Title.ttf");
    // This name exists in both places, so the path checked below tells which one was taken.
    CopySystemFont("OpenSans-Regular", "OpenSans-Bold.ttf");
    auto* title = Resources::Load<Font>("Fonts/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->name(), "Title");
    EXPECT_EQ(title->path(), assets.path() / "Fonts/Title.ttf");
    auto* bold = Resources::Load<Font>("OpenSans-Bold");
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(bold->path(), assets.path() / "OpenSans-Bold.ttf");
}

TEST_F(FontTest, AFileThatIsNotAFontIsReported) {
    fs::create_directories(assets.path() / "Fonts");
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the load.
    std::ofstream(assets.path() / "Fonts/Broken.ttf") << "not a font";
    ContentErrors errors;
    // LoadFile reports why it failed through `errors`, whereas Resources::Load below just returns
    // null for the same file.
    EXPECT_EQ(context.assets()->LoadFile("Fonts/Broken", errors), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].ToString().find("Broken.ttf"), std::string::npos) << errors[0].ToString();
    EXPECT_NE(errors[0].ToString().find("is not a TrueType or OpenType font"), std::string::npos)
        << errors[0].ToString();
    EXPECT_EQ(Resources::Load<Font>("Fonts/Broken"), nullptr);
}

TEST(UiSceneTest, ASceneWithACanvasTextImageAndButtonLoadsAndRuns) {
    RegisterSceneTypes(TypeRegistry::Global());
    RegisterUiTypes(TypeRegistry::Global());
    TestContext context;
    context.UseAssets(kContent);
    ContentErrors errors;
    // An assertion, because everything below needs the loaded objects; the collected errors are
    // printed if it fails.
    ASSERT_TRUE(World::FindSystem<SceneSystem>()->LoadNow("Hud", LoadSceneMode::Single, errors)) << JoinErrors(errors);

    GameObject* canvas = GameObject::Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetComponent<Canvas>()->sortingOrder, 2);

    auto* title = GameObject::Find("Canvas/Title")->GetComponent<Text>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, "Level 1");
    // Compared by pointer: the scene's reference and a load by name must share one font object.
    EXPECT_EQ(title->font.Get(), Resources::Load<Font>("OpenSans-ExtraBoldItalic"));
    EXPECT_EQ(title->fontSize, 32);
    EXPECT_EQ(title->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(title->horizontalOverflow, HorizontalWrapMode::Overflow);
    EXPECT_EQ(title->verticalOverflow, VerticalWrapMode::Truncate);
    EXPECT_FALSE(title->raycastTarget);
    EXPECT_EQ(title->ScreenRect(), Rect(440, 620, 400, 60));
    EXPECT_EQ(title->GetComponent<Shadow>()->effectDistance, Vector2(2, -2));

    auto* bar = GameObject::Find("Canvas/HealthBar")->GetComponent<Image>();
    EXPECT_EQ(bar->type, Image::Type::Filled);
    EXPECT_EQ(bar->fillAmount(), 1.0f);  // 3 in the file
    // Differs from the default of 10, so the value comes from the scene's event system and not
    // from one made on demand.
    EXPECT_EQ(EventSystem::current()->pixelDragThreshold, 5);

    // The button's editor-wired call hides the menu; the pad's trigger shows it again.
    GameObject* menu = GameObject::Find("Canvas/Menu");
    ASSERT_NE(menu, nullptr);
    InputSystem& input = World::Current().GetOrAddSystem<InputSystem>();
    input.MoveMouse({640, 360});
    input.PressMouse(0);
    input.ReleaseMouse(0);
    // One frame takes the press, the click and the call it triggers, so the menu is hidden as soon
    // as Tick returns.
    context.Tick();
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), GameObject::Find("Canvas/Play"));
    input.TouchBegan(0, {100, 100});
    // The finger is not lifted, so the pad's trigger has to act on the touch beginning and not on
    // a click.
    context.Tick();
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), GameObject::Find("Canvas/Pad"));
}

}  // namespace
}  // namespace engine::testing
