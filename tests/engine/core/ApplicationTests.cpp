/*
 * Tests the process-wide Application state: the quit flag, the target frame rate and the choice of
 * the data folder. That state is static, so the fixture resets it before and after each test, and
 * environment variables are changed through scoped objects.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "ScopedEnvironment.h"
#include "TestContext.h"
#include "engine/core/Application.h"

namespace {

using engine::Application;
using engine::testing::ScopedEnvironment;

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { Application::Reset(); }
    void TearDown() override { Application::Reset(); }
    engine::testing::TestContext context;
};

TEST_F(ApplicationTest, QuitRaisesTheFlagUntilReset) {
    EXPECT_FALSE(Application::isQuitting());
    Application::Quit();
    EXPECT_TRUE(Application::isQuitting());
    Application::Reset();
    EXPECT_FALSE(Application::isQuitting());
    EXPECT_FALSE(Application::isEditor());
}

TEST_F(ApplicationTest, TargetFrameRateFollowsTheProjectUntilSet) {
    EXPECT_EQ(Application::targetFrameRate(), 60);
    Application::targetFrameRate(144);
    EXPECT_EQ(Application::targetFrameRate(), 144);
    Application::Reset();
    EXPECT_EQ(Application::targetFrameRate(), 60);
}

TEST_F(ApplicationTest, PersistentDataPathIsTheWorldsWhenSet) {
    // The variable is set to show that the world's own folder takes precedence over it.
    ScopedEnvironment dataDir("QUORVEL_DATA_DIR", "/tmp/quorvel-elsewhere");
    EXPECT_EQ(Application::dataFolder(), context.dataFolder());
}

TEST_F(ApplicationTest, PersistentDataPathFallsBackThroughTheEnvironment) {
    // Clearing the world's folder is what lets the lookup go on to the environment.
    context.world().dataFolder({});
    ScopedEnvironment home("HOME", "/home/rider");
    struct Case {
        const char* dataDir;
        const char* xdgDataHome;
        const char* expected;
    };
    // The order is QUORVEL_DATA_DIR as it stands, then XDG_DATA_HOME and then HOME, the last two
    // with a Quorvel folder added. A null leaves the variable unset; an empty data dir counts as
    // unset, and a relative XDG path is passed over.
    const Case cases[] = {
        {"/srv/saves", "/xdg", "/srv/saves"},
        {nullptr, "/xdg", "/xdg/Quorvel"},
        {"", "/xdg", "/xdg/Quorvel"},
        {nullptr, nullptr, "/home/rider/.local/share/Quorvel"},
        {nullptr, "relative/data", "/home/rider/.local/share/Quorvel"},
    };
    for (const Case& c : cases) {
        ScopedEnvironment dataDir("QUORVEL_DATA_DIR", c.dataDir);
        ScopedEnvironment xdg("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(Application::dataFolder(), std::filesystem::path(c.expected))
            << (c.dataDir ? c.dataDir : "(unset)") << " / " << (c.xdgDataHome ? c.xdgDataHome : "(unset)");
    }
}

}  // namespace
