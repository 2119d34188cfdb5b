#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/reflection/TypeRegistry.h"
#include "engine/serialization/Json.h"

namespace engine {

// JSON Schema (draft 2020-12) files that editors use to check and complete content files, made
// from the registered types' reflection: "scene.schema.json" (scenes and prefabs),
// "asset.schema.json" (data assets) and "project.schema.json". Each file is self-contained: the
// value kinds it shares between fields and the record types live in its own "$defs".
std::vector<std::pair<std::string, JsonValue>> ContentSchemas(const TypeRegistry& registry);

// Writes the schema files into `dir` (made when missing), pretty-printed with a final newline;
// false with a message when a file cannot be written.
bool WriteContentSchemas(const TypeRegistry& registry, const std::filesystem::path& dir, std::string& error);

}  // namespace engine
