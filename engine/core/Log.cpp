/*
 * Sends each log line through Write, which counts errors and then passes the line to the installed
 * sink, or to the console when there is none. The sink and the error count are function-local
 * statics shared by the whole process. LogCapture builds on SetSink, holding the earlier sink
 * while its own collects lines.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

long long& Errors() {
    static long long errors = 0;
    return errors;
}

void WriteToConsole(const LogLine& line) {
    switch (line.level) {
        case LogLevel::Info:
            std::fprintf(stdout, "%s\n", line.text.c_str());
            break;
        case LogLevel::Warning:
            std::fprintf(stderr, "warning: %s\n", line.text.c_str());
            break;
        case LogLevel::Error:
            std::fprintf(stderr, "error: %s\n", line.text.c_str());
            break;
    }
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    // Counted ahead of the sink call, so an error still counts if the sink throws.
    if (level == LogLevel::Error) ++Errors();
    LogLine line{level, std::string(text)};
    if (CurrentSink())
        CurrentSink()(line);
    else
        WriteToConsole(line);
}

long long Log::ErrorCount() { return Errors(); }

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

LogCapture::LogCapture() {
    // The sink keeps a pointer to this capture, so the object must stay at its address while
    // installed.
    previous_ = Log::SetSink([this](const LogLine& line) { lines_.push_back(line); });
}

// Nested captures must end in reverse order of creation, or a sink pointing to a dead capture is
// put back.
LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> texts;
    for (const auto& line : lines_)
        if (line.level == level) texts.push_back(line.text);
    return texts;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& line : lines_)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
