#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "LogicTest.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"

namespace QuorvelGameKit::testing {
namespace {

using ::testing::ElementsAre;

// A scene file wires a timer to a loop, the loop to the log and to a page switcher, and shows
// the frame rate with the top-level counter.
TEST_F(LogicTest, ALoadedSceneRunsTimerLoopLogAndPagesThroughItsWiredEvents) {
    context.UseAssets(std::filesystem::path(QUORVEL_SOURCE_DIR) / "tests/data/logic");
    engine::ContentErrors errors;
    ASSERT_TRUE(
        engine::World::FindSystem<engine::SceneSystem>()->LoadNow("LogicBoard", engine::LoadSceneMode::Single, errors))
        << engine::JoinErrors(errors);
    engine::Transform* book = engine::GameObject::Find("Pages")->transform();
    ASSERT_EQ(book->childCount(), 3u);
    std::vector<engine::GameObject*> pages;
    for (std::size_t i = 0; i < 3; ++i) pages.push_back(book->GetChild(i)->gameObject());
    EXPECT_EQ(ActiveFlags(pages), "100");

    // A 0.25 s run at 0.1 s a frame: 0, 0.1, 0.2, 0.25, and the frame after raises the end.
    context.Tick(3);
    EXPECT_TRUE(context.log().Texts(engine::LogLevel::Info).empty());
    context.Tick();
    EXPECT_THAT(context.log().Texts(engine::LogLevel::Info), ElementsAre("loop", "loop", "loop", "Pages turned"));
    context.Tick();
    EXPECT_EQ(ActiveFlags(pages), "010") << "the switcher applies the new index in its next frame";

    const auto* rate = engine::GameObject::Find("Rate Text")->GetComponent<engine::Text>();
    EXPECT_EQ(rate->text, "fps 10");
}

}  // namespace
}  // namespace QuorvelGameKit::testing
