/*
 * Checks the frame rate calculation by itself, then the two counter components that write its
 * result into a text, then the registry and catalogue entries that tell the two classes apart.
 * Inside this namespace plain FPSCounter is the kit's class and ::FPSCounter the top-level one, so
 * the leading colons decide which of them a line tests.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "LogicTest.h"
#include "engine/scene/Catalogue.h"
#include "engine/ui/Text.h"
#include "kit/logic/FPSCounter.h"
#include "kit/logic/global/FPSCounter.h"

namespace QuorvelGameKit::testing {
namespace {

TEST(FPSCounterRateTest, TheRateIsTheTruncatedInverseAndDefinedForEveryFrameTime) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float frameTime;
        int32_t fps;
    };
    // The inverse is cut, not rounded: 0.03 gives 33.3 and so 33, and 1/59.9 gives 59. Zero,
    // negative, NaN and infinite frame times give 0. An inverse too large for int32_t is held at
    // its maximum: 1e-10 would give 1e10, and the inverse of the smallest denormal does not even
    // fit a float.
    const Case cases[] = {
        {1.0f / 60.0f, 60},
        {0.03f, 33},
        {1.0f / 30.0f, 30},
        {1.0f / 59.9f, 59},
        {2.0f, 0},
        {0.0f, 0},
        {-0.0f, 0},
        {-0.5f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {inf, 0},
        {1e-10f, std::numeric_limits<int32_t>::max()},
        {std::numeric_limits<float>::denorm_min(), std::numeric_limits<int32_t>::max()},
    };
    for (const Case& c : cases) EXPECT_EQ(FPSCounter::FramesPerSecond(c.frameTime), c.fps) << c.frameTime;
}

// Both counters, on a frame of 1/60 s and then one of no time at all.
TEST_F(LogicTest, BothCountersShowTheRateOfTheLastUnscaledFrame) {
    auto* kitText = engine::GameObject::Create("Kit Rate")->AddComponent<engine::Text>();
    auto* topText = engine::GameObject::Create("Top Rate")->AddComponent<engine::Text>();
    auto* kit = engine::GameObject::Create("Kit")->AddComponent<FPSCounter>();
    auto* top = engine::GameObject::Create("Top")->AddComponent<::FPSCounter>();
    kit->Fps = engine::Ref<engine::Text>(kitText);
    top->Fps = engine::Ref<engine::Text>(topText);
    context.TickFrame(1.0f / 60.0f);
    EXPECT_EQ(kitText->text, "fps 60");
    EXPECT_EQ(topText->text, "fps 60");
    // A frame of no time has to overwrite the earlier "fps 60" with 0 rather than leave the old
    // rate standing.
    context.TickFrame(0.0f);
    EXPECT_EQ(kitText->text, "fps 0");
    EXPECT_EQ(topText->text, "fps 0");

    // Without a text neither does anything, and both say so.
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<::FPSCounter>();
    context.Tick();
    std::vector<std::string> warnings;
    bare->CollectWarnings(warnings);
    EXPECT_THAT(warnings, ::testing::ElementsAre("Fps is not set: the frame rate is not shown"));
}

TEST_F(LogicTest, TheCatalogueNamesTheClassOfEachCounter) {
    const engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    // Both classes are called FPSCounter in C++, so the registry needs a second key for the
    // top-level one. Comparing the type_index shows which class stands behind each key.
    EXPECT_EQ(registry.Find("FPSCounter")->type, std::type_index(typeid(FPSCounter)));
    EXPECT_EQ(registry.Find("GlobalFPSCounter")->type, std::type_index(typeid(::FPSCounter)));
    const std::string catalogue = engine::CatalogueText(registry);
    EXPECT_NE(catalogue.find("FPSCounter (component, class QuorvelGameKit::FPSCounter)\n"), std::string::npos);
    EXPECT_NE(catalogue.find("GlobalFPSCounter (component, class ::FPSCounter)\n"), std::string::npos);
    // The newline in front ties the match to the start of a line, and the one right after
    // "(component)" leaves no room for a class name.
    EXPECT_NE(catalogue.find("\nTimer (component)\n"), std::string::npos) << "other types name no class";
}

}  // namespace
}  // namespace QuorvelGameKit::testing
