#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ads {

// The publisher's ad-account settings. They never live in the code or the repository: they come
// from a settings file outside it and from the environment, and they are never logged (see
// Redacted).
//
// Sources, later ones overriding earlier ones key by key:
// 1. a JSON file: $QUORVEL_ADS_SETTINGS if set, else $XDG_CONFIG_HOME/quorvel/ads.json (or
//    ~/.config/quorvel/ads.json), with the keys "sdkKey", "bannerAdUnitId", "bannerAdUnit2Id",
//    "rewardedAdUnitId" and "interstitialAdUnitId" (all strings, all optional);
// 2. the environment: QUORVEL_ADS_SDK_KEY, QUORVEL_ADS_BANNER_ID, QUORVEL_ADS_BANNER2_ID,
//    QUORVEL_ADS_REWARDED_ID, QUORVEL_ADS_INTERSTITIAL_ID.
// A malformed value is dropped with a problem that names the setting but never its value.
struct AdsSettings {
    std::string sdkKey;
    std::string bannerAdUnitId;
    std::string bannerAdUnit2Id;
    std::string rewardedAdUnitId;
    std::string interstitialAdUnitId;

    static AdsSettings Load(std::vector<std::string>& problems);
    // Gives every ad unit that is not set a distinct local test unit ("test-banner",
    // "test-banner-2", "test-rewarded", "test-interstitial"), so a machine without the
    // publisher's settings still shows each kind of test ad; answers how many it filled. Only
    // the local SDK serves these.
    int UseTestUnitsWhereMissing();
    // The settings file that Load reads when $QUORVEL_ADS_SETTINGS is not set.
    static std::filesystem::path DefaultFile();

    // 86 letters, digits, hyphens and underscores.
    static bool IsValidSdkKey(std::string_view key);
    // 16 lower-case hexadecimal digits.
    static bool IsValidAdUnitId(std::string_view id);
    // How an ad unit appears in the log: an id of the account only by its last four characters;
    // a local test unit ("test-...", which names no account) by its whole name.
    static std::string Redacted(std::string_view id);
};

}  // namespace engine::ads
