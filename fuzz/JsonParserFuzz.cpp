// The JSON parser under arbitrary bytes: it answers a tree or an error with a position, and a
// tree written out parses back to the same tree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzFileInput.h"
#include "engine/serialization/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::optional<std::string> input = fuzz::ReadThroughFile(data, size, "input.json");
    if (!input) return 0;
    const std::string_view text = *input;
    engine::JsonParseError error;
    auto value = engine::ParseJson(text, error);
    if (!value) {
        if (error.message.empty() || error.line == 0) std::abort();
        return 0;
    }
    for (auto style : {engine::JsonStyle::Compact, engine::JsonStyle::Pretty}) {
        const std::string written = engine::WriteJson(*value, style);
        engine::JsonParseError again;
        auto reread = engine::ParseJson(written, again);
        if (!reread || !(engine::WriteJson(*reread, engine::JsonStyle::Compact) ==
                         engine::WriteJson(*value, engine::JsonStyle::Compact)))
            std::abort();
    }
    return 0;
}
