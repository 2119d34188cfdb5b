/*
 * Checks how ad settings are validated, loaded and completed. Load merges a JSON file, named by an
 * environment variable, with variables for single values, and appends one message to a list for
 * each thing it rejects. The tests write small files into a temporary folder, point the
 * environment at them and compare both the settings and the messages. Each loading test sets every
 * variable it depends on, so values from the machine running it cannot leak in.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "ScopedEnvironment.h"
#include "TestContext.h"
#include "engine/ads/AdsSettings.h"

namespace engine::ads {
namespace {

using engine::testing::ScopedEnvironment;

const std::string kKey(86, 'k');
const std::string kUnit = "0123456789abcdef";

TEST(AdsSettings, KeysAndAdUnitsMustHaveTheirShape) {
    EXPECT_TRUE(AdsSettings::IsValidSdkKey(kKey));
    // 43 + 41 + 2 characters make the required 86, and show that capitals, digits, underscore and
    // hyphen are accepted.
    EXPECT_TRUE(AdsSettings::IsValidSdkKey(std::string(43, 'A') + std::string(41, '_') + "-9"));
    EXPECT_FALSE(AdsSettings::IsValidSdkKey(std::string(85, 'k')));
    // The length is right here, so only the last character can cause the refusal.
    EXPECT_FALSE(AdsSettings::IsValidSdkKey(std::string(85, 'k') + "!"));
    EXPECT_TRUE(AdsSettings::IsValidAdUnitId(kUnit));
    EXPECT_FALSE(AdsSettings::IsValidAdUnitId("0123456789ABCDEF")) << "upper case";
    EXPECT_FALSE(AdsSettings::IsValidAdUnitId("0123456789abcde"));
    // The length is right, but 'g' is just past the last hexadecimal digit.
    EXPECT_FALSE(AdsSettings::IsValidAdUnitId("0123456789abcdeg"));
    EXPECT_EQ(AdsSettings::Redacted(kUnit), "...cdef");
    EXPECT_EQ(AdsSettings::Redacted(""), "(none)");
    EXPECT_EQ(AdsSettings::Redacted("test-banner-2"), "test-banner-2") << "a local test unit names no account";
}

TEST(AdsSettings, TheEnvironmentOverridesTheFileAndBadValuesAreDroppedUnseen) {
    testing::TempFolder folder;
    const auto file = folder.path() / "ads.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it. It holds a good key, a good banner unit, a malformed rewarded
    // unit and a number where a string belongs.
    std::ofstream(file) << R"({"sdkKey": ")" << kKey << R"(", "bannerAdUnitId": "1111111111111111",
                             "rewardedAdUnitId": "not-a-unit-id!!!", "interstitialAdUnitId": 7})";
    ScopedEnvironment environment;
    environment.Set("QUORVEL_ADS_SETTINGS", file.c_str());
    // With no value in the environment, the key has to come from the file.
    environment.Set("QUORVEL_ADS_SDK_KEY", nullptr);
    environment.Set("QUORVEL_ADS_BANNER_ID", "2222222222222222");
    environment.Set("QUORVEL_ADS_BANNER2_ID", "3333333333333333");
    environment.Set("QUORVEL_ADS_REWARDED_ID", nullptr);
    environment.Set("QUORVEL_ADS_INTERSTITIAL_ID", nullptr);

    std::vector<std::string> problems;
    const AdsSettings settings = AdsSettings::Load(problems);
    EXPECT_EQ(settings.sdkKey, kKey);
    EXPECT_EQ(settings.bannerAdUnitId, "2222222222222222") << "the environment wins";
    EXPECT_EQ(settings.bannerAdUnit2Id, "3333333333333333");
    EXPECT_EQ(settings.rewardedAdUnitId, "");
    EXPECT_EQ(settings.interstitialAdUnitId, "");
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("rewardedAdUnitId"), std::string::npos);
    EXPECT_NE(problems[1].find("interstitialAdUnitId must be a string"), std::string::npos);
    // A message may name the field but must not quote the rejected value.
    for (const std::string& problem : problems) EXPECT_EQ(problem.find("not-a-unit-id"), std::string::npos) << problem;
}

TEST(AdsSettings, ANamedFileThatIsMissingOrBrokenIsAProblem) {
    testing::TempFolder folder;
    ScopedEnvironment environment;
    for (const char* name : {"QUORVEL_ADS_SDK_KEY", "QUORVEL_ADS_BANNER_ID", "QUORVEL_ADS_BANNER2_ID",
                             "QUORVEL_ADS_REWARDED_ID", "QUORVEL_ADS_INTERSTITIAL_ID"})
        environment.Set(name, nullptr);
    const auto missing = folder.path() / "missing.json";
    environment.Set("QUORVEL_ADS_SETTINGS", missing.c_str());
    std::vector<std::string> problems;
    AdsSettings::Load(problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("no such settings file"), std::string::npos);

    const auto broken = folder.path() / "broken.json";
    std::ofstream(broken) << "{\"sdkKey\": ";
    environment.Set("QUORVEL_ADS_SETTINGS", broken.c_str());
    // Load appends to the list, so the first message must go before the exact count below.
    problems.clear();
    const AdsSettings settings = AdsSettings::Load(problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("not a JSON object"), std::string::npos);
    EXPECT_TRUE(settings.sdkKey.empty());
}

TEST(AdsSettings, UnsetAdUnitsGetDistinctLocalTestUnits) {
    AdsSettings settings;
    settings.rewardedAdUnitId = kUnit;
    // There are four ad units and one is set, so three are filled in; a second call finds nothing
    // left to fill and returns 0.
    EXPECT_EQ(settings.UseTestUnitsWhereMissing(), 3);
    EXPECT_EQ(settings.rewardedAdUnitId, kUnit) << "a set unit stays";
    EXPECT_NE(settings.bannerAdUnitId, settings.bannerAdUnit2Id) << "the two banners stay apart";
    EXPECT_FALSE(settings.interstitialAdUnitId.empty());
    EXPECT_EQ(settings.UseTestUnitsWhereMissing(), 0);
}

}  // namespace
}  // namespace engine::ads
