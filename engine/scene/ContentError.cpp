#include "engine/scene/ContentError.h"

#include <fmt/core.h>

namespace engine {

std::string ContentError::ToString() const { return fmt::format("{}:{}:{}: {}", file, line, column, message); }

std::string JoinErrors(const ContentErrors& errors) {
    std::string text;
    for (const ContentError& error : errors) {
        if (!text.empty()) text += '\n';
        text += error.ToString();
    }
    return text;
}

}  // namespace engine
