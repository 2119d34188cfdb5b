#pragma once

// What both programs' command lines share: option checks whose messages say plainly what an
// option takes, and one way of reporting a command line that cannot be parsed.

#include <CLI/CLI.hpp>

namespace apps {

// A whole number of at least `least` ("--frames must be a whole number of at least 1, not '0'").
CLI::Validator WholeNumberAtLeast(long long least);
// A number of seconds above 0.
CLI::Validator SecondsAboveZero();

// Prints "<program>: <what is wrong>" and where to find the options, to standard error, and
// answers the exit code for a bad command line (2).
int ReportParseError(const char* program, const CLI::ParseError& error);

}  // namespace apps
