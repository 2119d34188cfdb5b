#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {
AssertHandler& Handler() {
    static AssertHandler handler;
    return handler;
}
}  // namespace

void SetAssertHandler(AssertHandler handler) { Handler() = std::move(handler); }
void ResetAssertHandler() { Handler() = nullptr; }

void AssertFailed(const std::string& message, const char* file, int line) {
    if (Handler()) Handler()(message, file, line);
    // A handler that returns must not let the caller continue into undefined behaviour.
    std::fprintf(stderr, "engine assertion failed: %s (%s:%d)\n", message.c_str(), file, line);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
