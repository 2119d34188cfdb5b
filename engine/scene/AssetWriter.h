#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

class Object;

// Writes a data asset of a registered type as an asset file in the canonical form, with the given
// stable id: what tools use to make content from code (generated meshes, level geometry).
// Handles to other objects are not written (generated assets carry none). False with a message
// when the type is not registered or the file cannot be written.
bool AssetFileText(Object& asset, int32_t id, std::string& text, std::string& error);
bool WriteAssetFile(const std::filesystem::path& file, Object& asset, int32_t id, std::string& error);

}  // namespace engine
