#include "engine/scene/ContentError.h"

#include <fmt/core.h>

#include "engine/core/PrintableText.h"

namespace engine {

// Every content fault is printed through here, so every one stays one line of plain text.
std::string ContentError::ToString() const {
    return fmt::format("{}:{}:{}: {}", PrintableText(file), line, column, PrintableText(message));
}

std::string JoinErrors(const ContentErrors& errors) {
    std::string text;
    for (const ContentError& error : errors) {
        if (!text.empty()) text += '\n';
        text += error.ToString();
    }
    return text;
}

}  // namespace engine
