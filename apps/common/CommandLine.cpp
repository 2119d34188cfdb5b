/*
 * Supplies option checks to CLI11 and turns its parse failures into an exit code. A check accepts
 * the text by returning an empty string and refuses it by returning the message to show.
 */
#include "apps/common/CommandLine.h"

#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace apps {

CLI::Validator WholeNumberAtLeast(long long least) {
    return CLI::Validator(
        [least](std::string& input) -> std::string {
            const std::string wanted = fmt::format("must be a whole number of at least {}, not '{}'", least, input);
            if (input.empty()) return wanted;
            // strtoll sets errno on overflow but does not clear it on success, so a stale value
            // would refuse a good number.
            errno = 0;
            char* end = nullptr;
            const long long value = std::strtoll(input.c_str(), &end, 10);
            // The end pointer must reach the end of the text: "12x" stops at the x and is refused.
            // The upper bound keeps the value within a 32-bit int.
            if (errno != 0 || end != input.c_str() + input.size() || value < least || value > INT32_MAX) return wanted;
            return {};
        },
        fmt::format("whole number >= {}", least));
}

CLI::Validator SecondsAboveZero() {
    return CLI::Validator(
        [](std::string& input) -> std::string {
            const std::string wanted = fmt::format("must be a number of seconds above 0, not '{}'", input);
            if (input.empty()) return wanted;
            char* end = nullptr;
            const double value = std::strtod(input.c_str(), &end);
            // strtod also reads "inf" and "nan", which the finite test refuses.
            if (end != input.c_str() + input.size() || !std::isfinite(value) || value <= 0.0) return wanted;
            return {};
        },
        "seconds > 0");
}

int ReportParseError(const char* program, const CLI::ParseError& error) {
    std::string message = error.what();
    // A check's message comes as "<option>: <what it takes>"; it reads as one sentence without
    // the colon.
    if (dynamic_cast<const CLI::ValidationError*>(&error) != nullptr)
        if (const std::size_t colon = message.find(": "); colon != std::string::npos) message.erase(colon, 1);
    std::fprintf(stderr, "%s: %s\nRun '%s --help' for the options.\n", program, message.c_str(), program);
    return 2;
}

}  // namespace apps
