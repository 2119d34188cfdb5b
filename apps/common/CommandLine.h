#pragma once

// What both programs' command lines share: option checks whose messages say plainly what an
// option takes, and one way of reporting a command line that cannot be parsed.

#include <CLI/CLI.hpp>

namespace apps {

// The frame times a run may be given (a tenth of a millisecond to a second), and the longest
// simulated run (ten days).
inline constexpr double kLeastFrameTime = 0.0001;
inline constexpr double kMostFrameTime = 1.0;
inline constexpr double kMostRunTime = 864000.0;

// A whole number of at least `least` ("--frames must be a whole number of at least 1, not '0'").
CLI::Validator WholeNumberAtLeast(long long least);
// A number of seconds from `least` to `most` (never infinite or not a number): a frame time too
// small to reach a run's end, or a limit past any run, is refused rather than run for ever.
CLI::Validator Seconds(double least, double most);

// A folder named on the command line: not empty, and (with `project`) holding a project.json.
CLI::Validator FolderName();
CLI::Validator ProjectFolder();

// Prints "<program>: <what is wrong>" and where to find the options, to standard error, and
// answers the exit code for a bad command line (2).
int ReportParseError(const char* program, const CLI::ParseError& error);

}  // namespace apps
