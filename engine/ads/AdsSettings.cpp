/*
 * Gathers the ad-account strings from a JSON file and then from environment variables, driven by
 * one table that ties each JSON key and variable name to the field it fills. Values from both
 * sources pass through Take, which checks their form and either stores them or adds a problem for
 * the caller, so a refused value leaves the field as an earlier source set it. Filling in test
 * units is a separate step that belongs after Load, since it touches only fields that are still
 * empty.
 */
#include "engine/ads/AdsSettings.h"

#include <cctype>
#include <cstdlib>
#include <optional>

#include "engine/scene/AssetDatabase.h"
#include "engine/serialization/Json.h"

namespace engine::ads {

namespace {

// The pointer to member lets one loop fill different fields, and isKey picks which of the two
// formats applies. A new setting needs its field and a row in the table; both sources then read
// it.
struct Setting {
    const char* fileKey;
    const char* environmentName;
    std::string AdsSettings::*field;
    bool isKey;
};

constexpr Setting kSettings[] = {
    {"sdkKey", "QUORVEL_ADS_SDK_KEY", &AdsSettings::sdkKey, true},
    {"bannerAdUnitId", "QUORVEL_ADS_BANNER_ID", &AdsSettings::bannerAdUnitId, false},
    {"bannerAdUnit2Id", "QUORVEL_ADS_BANNER2_ID", &AdsSettings::bannerAdUnit2Id, false},
    {"rewardedAdUnitId", "QUORVEL_ADS_REWARDED_ID", &AdsSettings::rewardedAdUnitId, false},
    {"interstitialAdUnitId", "QUORVEL_ADS_INTERSTITIAL_ID", &AdsSettings::interstitialAdUnitId, false},
};

bool IsValid(const Setting& setting, std::string_view value) {
    return setting.isKey ? AdsSettings::IsValidSdkKey(value) : AdsSettings::IsValidAdUnitId(value);
}

const char* Expected(const Setting& setting) {
    return setting.isKey ? "86 letters, digits, '-' or '_'" : "16 lower-case hexadecimal digits";
}

void Take(AdsSettings& settings, const Setting& setting, std::string_view value, const std::string& source,
          std::vector<std::string>& problems) {
    if (!IsValid(setting, value)) {
        problems.push_back(source + ": " + setting.fileKey + " is not " + Expected(setting) + "; ignored");
        return;
    }
    settings.*setting.field = std::string(value);
}

void ReadFile(const std::filesystem::path& file, bool mustExist, AdsSettings& settings,
              std::vector<std::string>& problems) {
    // The error-code form of exists does not throw: a path that cannot be examined counts as
    // missing.
    std::error_code code;
    if (!std::filesystem::exists(file, code)) {
        if (mustExist) problems.push_back(file.string() + ": no such settings file");
        return;
    }
    std::string text, error;
    if (!ReadTextFile(file, text, error)) {
        problems.push_back(file.string() + ": " + error);
        return;
    }
    JsonParseError parseError;
    std::optional<JsonValue> document = ParseJson(text, parseError);
    if (!document || document->type != JsonValue::Type::Object) {
        problems.push_back(file.string() + ": not a JSON object" +
                           (document ? std::string() : " (" + parseError.message + ")"));
        return;
    }
    for (const Setting& setting : kSettings) {
        const JsonValue* value = document->Find(setting.fileKey);
        if (!value) continue;
        // A wrong type costs only that setting; the others are still read.
        if (value->type != JsonValue::Type::String) {
            problems.push_back(file.string() + ": " + setting.fileKey + " must be a string; ignored");
            continue;
        }
        Take(settings, setting, value->text, file.string(), problems);
    }
}

}  // namespace

// Empty variables count as unset. With neither one set the path is empty, which Load takes as no
// file to read.
std::filesystem::path AdsSettings::DefaultFile() {
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return std::filesystem::path(config) / "quorvel" / "ads.json";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".config" / "quorvel" / "ads.json";
    return {};
}

AdsSettings AdsSettings::Load(std::vector<std::string>& problems) {
    AdsSettings settings;
    // A file named in the environment replaces the default one, so the two are never both read,
    // and only the named one is reported when it is missing.
    if (const char* file = std::getenv("QUORVEL_ADS_SETTINGS"); file && *file)
        ReadFile(file, true, settings, problems);
    else if (const std::filesystem::path file = DefaultFile(); !file.empty())
        ReadFile(file, false, settings, problems);
    // An empty variable is skipped, so it cannot clear a value that came from the file.
    for (const Setting& setting : kSettings) {
        const char* value = std::getenv(setting.environmentName);
        if (value && *value) Take(settings, setting, value, setting.environmentName, problems);
    }
    return settings;
}

int AdsSettings::UseTestUnitsWhereMissing() {
    int filled = 0;
    // The test names do not have the form that Take accepts, so neither source can supply them.
    const auto fill = [&filled](std::string& unit, const char* test) {
        if (!unit.empty()) return;
        unit = test;
        ++filled;
    };
    fill(bannerAdUnitId, "test-banner");
    fill(bannerAdUnit2Id, "test-banner-2");
    fill(rewardedAdUnitId, "test-rewarded");
    fill(interstitialAdUnitId, "test-interstitial");
    return filled;
}

bool AdsSettings::IsValidSdkKey(std::string_view key) {
    if (key.size() != 86) return false;
    // The cast is needed because isalnum is undefined for the negative values that a signed char
    // can hold.
    for (char c : key)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return true;
}

bool AdsSettings::IsValidAdUnitId(std::string_view id) {
    if (id.size() != 16) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string AdsSettings::Redacted(std::string_view id) {
    if (id.empty()) return "(none)";
    if (id.starts_with("test-")) return std::string(id);
    // The size check keeps substr in range for short ids; 0123456789abcdef becomes ...cdef.
    return "..." + std::string(id.substr(id.size() > 4 ? id.size() - 4 : 0));
}

}  // namespace engine::ads
