#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

class Object;

// The content path that a handle to `object` is written as ({"asset": path}); empty writes null.
using AssetPathOf = std::function<std::string(const Object& object)>;

// Writes a data asset of a registered type as an asset file in the canonical form, with the given
// stable id: what tools use to make content from code (generated meshes, level geometry, the
// sprites and clips of a sprite sheet). Handles to other objects are written as the paths
// `pathOf` gives them, and as null without it. False with a message when the type is not
// registered or the file cannot be written.
bool AssetFileText(Object& asset, int32_t id, std::string& text, std::string& error, const AssetPathOf& pathOf = {});
bool WriteAssetFile(const std::filesystem::path& file, Object& asset, int32_t id, std::string& error,
                    const AssetPathOf& pathOf = {});

}  // namespace engine
