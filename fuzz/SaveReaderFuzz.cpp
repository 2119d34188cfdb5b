// The save-file reader under arbitrary bytes, on the two save files the game writes: the data
// pack (GameData.json) and a game data store's file. A read either succeeds or fails leaving
// the target as it was; what was read writes back and reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "FuzzFileInput.h"
#include "engine/core/World.h"
#include "engine/serialization/SaveJson.h"
#include "kit/persistence/DataPack.h"
#include "kit/persistence/GameData.h"

namespace {

template <typename T>
void CheckRoundTrip(std::string_view text) {
    T value;
    const std::string before = engine::SaveJson::Write(value);
    std::string error;
    if (!engine::SaveJson::ReadInto(text, value, &error)) {
        if (error.empty() || engine::SaveJson::Write(value) != before) std::abort();
        return;
    }
    const std::string written = engine::SaveJson::Write(value);
    T again;
    if (!engine::SaveJson::ReadInto(written, again, &error)) std::abort();
    if (engine::SaveJson::Write(again) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static engine::World world;
    const std::optional<std::string> input = fuzz::ReadThroughFile(data, size, "GameData.json");
    if (!input) return 0;
    const std::string_view text = *input;
    CheckRoundTrip<QuorvelGameKit::DataPack>(text);
    CheckRoundTrip<QuorvelGameKit::GameData::Data>(text);
    return 0;
}
