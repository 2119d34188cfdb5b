#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// One fault found in a content file: where it is and what was expected.
struct ContentError {
    std::string file;
    uint32_t line = 0;
    uint32_t column = 0;
    std::string message;

    // "file:line:column: message"
    std::string ToString() const;
};

using ContentErrors = std::vector<ContentError>;

std::string JoinErrors(const ContentErrors& errors);

}  // namespace engine
