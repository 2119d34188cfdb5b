#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "TestContext.h"
#include "engine/core/Application.h"

namespace {

using engine::Application;

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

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
    ScopedEnv dataDir("QUORVEL_DATA_DIR", "/tmp/quorvel-elsewhere");
    EXPECT_EQ(Application::dataFolder(), context.dataFolder());
}

TEST_F(ApplicationTest, PersistentDataPathFallsBackThroughTheEnvironment) {
    context.world().dataFolder({});
    ScopedEnv home("HOME", "/home/rider");
    struct Case {
        const char* dataDir;
        const char* xdgDataHome;
        const char* expected;
    };
    const Case cases[] = {
        {"/srv/saves", "/xdg", "/srv/saves"},
        {nullptr, "/xdg", "/xdg/Quorvel"},
        {"", "/xdg", "/xdg/Quorvel"},
        {nullptr, nullptr, "/home/rider/.local/share/Quorvel"},
        {nullptr, "relative/data", "/home/rider/.local/share/Quorvel"},
    };
    for (const Case& c : cases) {
        ScopedEnv dataDir("QUORVEL_DATA_DIR", c.dataDir);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(Application::dataFolder(), std::filesystem::path(c.expected))
            << (c.dataDir ? c.dataDir : "(unset)") << " / " << (c.xdgDataHome ? c.xdgDataHome : "(unset)");
    }
}

}  // namespace
