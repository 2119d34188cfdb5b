#pragma once

#include <string>
#include <string_view>

#include "engine/scene/ContentError.h"
#include "engine/serialization/Json.h"

namespace engine {

// The canonical form of a content file: members in a fixed order (fields in declaration
// order), values equal to their defaults left out, two-space indentation, a final newline. The
// file must parse; its meaning is checked by loading it, not here.
bool FormatContent(std::string_view text, const std::string& file, std::string& formatted, ContentErrors& errors);

}  // namespace engine
