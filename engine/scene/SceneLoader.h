#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/ContentError.h"
#include "engine/serialization/Json.h"

namespace engine {

class AssetDatabase;
class GameObject;
class Scene;

// What a scene or prefab file turned into. The objects are suspended (nothing has woken) until
// the caller resumes the roots.
struct LoadedContent {
    std::vector<GameObject*> roots;
    std::unordered_map<int64_t, GameObject*> objectsById;
};

constexpr int64_t kContentFormat = 1;

// Builds the objects of a scene or prefab file into `scene`, suspended. On any fault nothing is
// left behind and the errors say why; the load is refused as a whole.
bool LoadContent(const JsonValue& document, const std::string& file, Scene& scene, AssetDatabase* assets,
                 LoadedContent& loaded, ContentErrors& errors);

// Parses and loads a file's text; the roots are resumed (awake) when `resume` is set.
bool LoadContentText(std::string_view text, const std::string& file, Scene& scene, AssetDatabase* assets, bool resume,
                     LoadedContent& loaded, ContentErrors& errors);

// Checks the top level every content file shares: an object with a known "format".
bool CheckContentHeader(const JsonValue& document, const std::string& file, ContentErrors& errors);

}  // namespace engine
