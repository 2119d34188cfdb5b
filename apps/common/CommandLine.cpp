#include "apps/common/CommandLine.h"

#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace apps {

CLI::Validator WholeNumberAtLeast(long long least) {
    return CLI::Validator(
        [least](std::string& input) -> std::string {
            const std::string wanted = fmt::format("must be a whole number of at least {}, not '{}'", least, input);
            if (input.empty()) return wanted;
            errno = 0;
            char* end = nullptr;
            const long long value = std::strtoll(input.c_str(), &end, 10);
            if (errno != 0 || end != input.c_str() + input.size() || value < least || value > INT32_MAX) return wanted;
            return {};
        },
        fmt::format("whole number >= {}", least));
}

CLI::Validator Seconds(double least, double most) {
    return CLI::Validator(
        [least, most](std::string& input) -> std::string {
            const std::string wanted =
                fmt::format("must be a number of seconds from {:g} to {:g}, not '{}'", least, most, input);
            if (input.empty()) return wanted;
            char* end = nullptr;
            const double value = std::strtod(input.c_str(), &end);
            if (end != input.c_str() + input.size() || !std::isfinite(value) || value < least || value > most)
                return wanted;
            return {};
        },
        fmt::format("seconds in [{:g}, {:g}]", least, most));
}

CLI::Validator FolderName() {
    return CLI::Validator(
        [](std::string& input) -> std::string { return input.empty() ? "must name a folder, not ''" : std::string(); },
        "folder");
}

CLI::Validator ProjectFolder() {
    return CLI::Validator(
        [](std::string& input) -> std::string {
            if (input.empty()) return "must name a folder, not ''";
            std::error_code code;
            const std::filesystem::path project = std::filesystem::path(input) / "project.json";
            if (!std::filesystem::is_regular_file(project, code))
                return fmt::format("names a folder without a project: {} is not there", project.string());
            return {};
        },
        "project folder");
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
