/*
 * Plays the MenuAndHud scene with scripted input and checks pages, texts, shared variables and log
 * lines at chosen moments. SetUp registers the types, loads the scene and starts the input script;
 * tests then advance time with RunTo or single ticks. Helpers look objects up by name on each
 * call, while menu page, lives and stamina are read from variable assets that the scene also uses.
 * Checkpoints fall between scripted clicks, so moving a click in the script means moving the times
 * here too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "DemoComponents.h"
#include "TestContext.h"
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kit/KitTypes.h"
#include "kit/logic/ActiveSelectedChild.h"
#include "kit/variables/FloatVariable.h"
#include "kit/variables/IntVariable.h"

namespace QuorvelGameKit::testing {
namespace {

namespace fs = std::filesystem;

// RunTo compares with half of this added, so small errors in the summed time cannot cost or add a
// frame: it stops within half a frame of its target.
constexpr float kFrameTime = 1.0f / 60.0f;

// The shipped menu-and-HUD demo, run headless as `quorvel run MenuAndHud` runs it, with the clicks
// of its input script: Options at 1.5 s, Credits at 2.5 s, Play at 5.5 s, Collect at 6.0, 6.4 and
// 6.8 s, Hurt at 7.2 s and Dash at 7.6 s. The crate reaches the end of its path at 3 s.
class MenuAndHudSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        RegisterKitTypes(engine::TypeRegistry::Global());
        quorvel::RegisterDemoTypes();
        context.UseAssets(fs::path(QUORVEL_SOURCE_DIR) / "assets");
        engine::ContentErrors errors;
        ASSERT_TRUE(engine::World::FindSystem<engine::SceneSystem>()->LoadNow("MenuAndHud",
                                                                              engine::LoadSceneMode::Single, errors))
            << engine::JoinErrors(errors);
        // Started before the first frame, so that the script's times count from the start of the
        // scene.
        ASSERT_TRUE(engine::World::Current().GetOrAddSystem<engine::InputSystem>().PlayScript(
            fs::path(QUORVEL_SOURCE_DIR) / "tests/data/kit_ui/MenuAndHud.input.json"));
    }

    // Runs frames until the game time reaches `seconds`.
    void RunTo(float seconds) {
        while (engine::Time::time() + kFrameTime * 0.5f < seconds) context.Tick();
    }
    // Inactive objects too, which GameObject::Find passes over.
    static engine::GameObject* FindAny(const engine::Transform& at, const std::string& name) {
        // Depth first, starting with the object itself: where names repeat, the first match in
        // hierarchy order wins.
        if (at.gameObject()->name() == name) return at.gameObject();
        for (std::size_t i = 0; i < at.childCount(); ++i)
            if (engine::GameObject* found = FindAny(*at.GetChild(i), name)) return found;
        return nullptr;
    }
    static engine::GameObject& Object(const std::string& name) {
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
            if (engine::GameObject* found = FindAny(*root->transform(), name)) return *found;
        // Records the failure without ending the test, then returns the first root, since a
        // reference has to refer to something.
        ADD_FAILURE() << "no object " << name;
        return *engine::SceneManager::GetActiveScene()->GetRootGameObjects().front();
    }
    static std::string TextOf(const std::string& name) { return Object(name).GetComponent<engine::Text>()->text; }
    static bool Shown(const std::string& name) { return Object(name).activeInHierarchy(); }
    static int Page() { return engine::Resources::Load<IntVariable>("Variables/MenuPage")->Value; }
    static float Shared(const char* path) { return engine::Resources::Load<FloatVariable>(path)->Value; }
    std::vector<std::string> Printed() { return context.log().Texts(engine::LogLevel::Info); }
    // Checks a fixed list in a fixed order, so a result with a single name also shows that the
    // other two pages are hidden.
    static std::vector<std::string> PagesShown() {
        std::vector<std::string> shown;
        for (const char* page : {"Play Page", "Options Page", "Credits Page"})
            if (Shown(page)) shown.push_back(page);
        return shown;
    }

    engine::testing::TestContext context{kFrameTime};
};

TEST_F(MenuAndHudSceneTest, ClicksSwitchPagesAndTheHudFollowsTheScoreLivesAndStamina) {
    // Just ahead of the Options click at 1.5 s, so this is the state the scene starts in.
    RunTo(1.4f);
    EXPECT_EQ(Page(), 0);
    EXPECT_EQ(PagesShown(), std::vector<std::string>{"Play Page"});
    for (const char* popped : {"Play Tab", "Credits Tab", "Leaderboard"})
        EXPECT_EQ(Object(popped).transform()->localScale(), engine::Vector3::one()) << popped << " has popped in";
    EXPECT_EQ(TextOf("Score Text"), "0");
    EXPECT_EQ(Object("Lives").transform()->childCount(), 3u);

    RunTo(2.0f);
    EXPECT_EQ(Page(), 1);
    EXPECT_EQ(PagesShown(), std::vector<std::string>{"Options Page"});
    RunTo(3.0f);
    EXPECT_EQ(Page(), 2);
    EXPECT_EQ(PagesShown(), std::vector<std::string>{"Credits Page"});
    EXPECT_TRUE(Shown("Credit 0"));

    // The arrival at 3 s logs its line and brings the score from 0 to 50.
    RunTo(3.3f);
    EXPECT_EQ(Printed(), std::vector<std::string>{"Crate delivered"}) << "the crate's arrival starts the chain";
    EXPECT_EQ(TextOf("Log Line"), "Crate delivered");
    EXPECT_EQ(TextOf("Score Text"), "50");
    EXPECT_EQ(Object("Crate").transform()->position(), engine::Vector3(5.0f, 0.5f, 3.5f));

    // Credits opened at 2.5 s. At one line a second, Credit 2 is the one showing from 4.5 s to 5.5
    // s.
    RunTo(5.2f);
    EXPECT_FALSE(Shown("Credit 0"));
    EXPECT_TRUE(Shown("Credit 2")) << "one credit line a second";
    RunTo(5.9f);
    EXPECT_EQ(Page(), 0);
    EXPECT_EQ(PagesShown(), std::vector<std::string>{"Play Page"});
    EXPECT_FALSE(Shown("Medal"));

    // Two collects at 10 points each: 50 + 20 = 70. The third, at 6.8 s, makes 80 and raises the
    // medal.
    RunTo(6.7f);
    EXPECT_EQ(TextOf("Score Text"), "70") << "two collects; 70 is not above the medal's mark";
    EXPECT_FALSE(Shown("Medal"));
    RunTo(7.1f);
    EXPECT_EQ(TextOf("Score Text"), "80");
    EXPECT_TRUE(Shown("Medal"));
    EXPECT_EQ(Printed(), (std::vector<std::string>{"Crate delivered", "Medal raised"}));
    EXPECT_EQ(TextOf("Log Line"), "Medal raised");

    // The click on Hurt at 7.2 s takes one life, and the row of children shrinks from 3 to 2 to
    // match the shared value.
    RunTo(7.5f);
    EXPECT_EQ(Shared("Variables/HudLives"), 2.0f);
    EXPECT_EQ(Object("Lives").transform()->childCount(), 2u);
    RunTo(7.7f);
    // Dashed from 10 to 6 within the last tenth of a second, and refilling at 2 a second since.
    EXPECT_GT(Shared("Variables/HudStamina"), 6.0f);
    EXPECT_LT(Shared("Variables/HudStamina"), 6.5f);
    // From 6, a refill of 2 a second is full about 2 s after the dash, near 9.6 s. The remaining
    // time shows that it stops at 10.
    RunTo(10.0f);
    EXPECT_EQ(Shared("Variables/HudStamina"), 10.0f);
    EXPECT_EQ(Printed().size(), 2u) << "the medal is raised once";
    EXPECT_EQ(Page(), 0);
}

TEST_F(MenuAndHudSceneTest, TheMarkerFollowsTheBobbingTurningPickupAndPressStartBlinks) {
    const engine::Transform& pickup = *Object("Pickup").transform();
    std::vector<float> heights;
    int blinks = 0;
    // Read before the first tick, so a change in the very first frame is counted too.
    bool wasShown = Shown("Press Start");
    // Two seconds of frames, enough for the pickup to pass through both its lowest and highest
    // points.
    for (int frame = 0; frame < 120; ++frame) {
        context.Tick();
        heights.push_back(pickup.position().y);
        // Counts each change of visibility, so going off and coming back on makes two.
        blinks += Shown("Press Start") != wasShown ? 1 : 0;
        wasShown = Shown("Press Start");
    }
    const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
    // The tolerance allows for frames that fall slightly to either side of the turning points.
    EXPECT_NEAR(*low, 1.2f, 0.02f);
    EXPECT_NEAR(*high, 1.8f, 0.02f);
    EXPECT_GT(std::abs(pickup.eulerAngles().y), 1.0f) << "turning";
    EXPECT_GE(blinks, 4);
    EXPECT_LE(blinks, 5);

    // Projects the pickup's position through the main camera to get the screen point the marker
    // should be near.
    const engine::Vector3 over = engine::Camera::main()->WorldToScreenPoint(pickup.position());
    const engine::Vector3 marker = Object("Pickup Marker").transform()->position();
    EXPECT_NEAR(marker.x, over.x, 6.0f) << "at most a frame behind";
    EXPECT_NEAR(marker.y, over.y, 6.0f);
    EXPECT_TRUE(Shown("Marker Label"));
    // Follows from the fixed frame time of 1/60 s, not from how fast the test runs.
    EXPECT_EQ(TextOf("FPS"), "fps 60");
    EXPECT_EQ(Object("Fade").GetComponent<engine::Image>()->color.a, 0.0f) << "faded in within a second";
}

}  // namespace
}  // namespace QuorvelGameKit::testing
