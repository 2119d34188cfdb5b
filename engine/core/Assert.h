#pragma once

#include <functional>
#include <string>

namespace engine {

// Programming errors (a dead handle dereferenced, a broken invariant) stop here. Tests may
// redirect the handler, e.g. to throw, but the default prints the message and aborts.
using AssertHandler = std::function<void(const std::string& message, const char* file, int line)>;

void SetAssertHandler(AssertHandler handler);
void ResetAssertHandler();
[[noreturn]] void AssertFailed(const std::string& message, const char* file, int line);

}  // namespace engine

#define ENGINE_ASSERT(condition, message)                                        \
    do {                                                                         \
        if (!(condition)) ::engine::AssertFailed((message), __FILE__, __LINE__); \
    } while (false)
