#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/ApplicationSettingsSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/ProjectSettings.h"

namespace engine {

class GameObject;
class Object;
class Scene;
class World;

// The content under one assets/ folder for one world: the project settings, data assets and
// prefabs, each loaded once by path (relative to the folder, without extension) and kept
// until the world goes. Application reads the product name and target frame rate of its settings.
class AssetDatabase final : public WorldSystem, public ApplicationSettingsSource {
public:
    // Makes an asset from a file of another kind (sounds, images, fonts); nullptr and a message
    // when the file cannot be used.
    using FileLoader = std::function<std::unique_ptr<Object>(const std::filesystem::path& file, std::string& error)>;
    // Process-wide: engine areas register the kinds they read, by file extension (".wav").
    static void RegisterFileLoader(std::string extension, FileLoader loader);
    // Process-wide: a file of a registered kind that is not under assets/ is also looked for in
    // these folders, in the order added (fonts in the system's font folders).
    static void AddFallbackFolder(std::string extension, std::filesystem::path folder);
    // Makes a built-in asset, owned by the current world.
    using BuiltinMaker = std::function<Object*()>;
    // Process-wide: an asset every project can name by `path` ("Builtin/Cube") without a file of
    // its own; a file at that path in a project's assets folder takes its place there.
    static void RegisterBuiltinAsset(std::string path, BuiltinMaker make);
    static constexpr const char* kBuiltinFolder = "Builtin/";

    static constexpr const char* kSceneExtension = ".scene.json";
    static constexpr const char* kPrefabExtension = ".prefab.json";
    static constexpr const char* kAssetExtension = ".asset.json";

    explicit AssetDatabase(std::filesystem::path root);
    ~AssetDatabase() override;

    const std::filesystem::path& root() const { return root_; }
    const ProjectSettings& settings() const { return settings_; }
    // Reads assets/project.json (a missing file leaves the defaults); applies the layer names and
    // the fixed step to the current world.
    bool LoadProjectSettings(ContentErrors& errors);
    void settings(ProjectSettings value) { settings_ = std::move(value); }
    const std::string& productName() const override { return settings_.productName; }
    int32_t targetFrameRate() const override { return settings_.screen.targetFrameRate; }

    Object* LoadAsset(std::string_view path, ContentErrors& errors);
    // The root of a prefab: kept inactive in a hidden scene, a template for Instantiate.
    GameObject* LoadPrefab(std::string_view path, ContentErrors& errors);
    // Whether the prefab is being read right now: a reference to it from inside would contain it in
    // itself. The file that holds the reference reports it where the reference stands.
    bool IsLoadingPrefab(std::string_view path) const { return loadingPrefabs_.count(std::string(path)) > 0; }
    // An asset of a registered file kind by path ("Sounds/ButtonClick" finds the first of
    // Sounds/ButtonClick.wav, ... that exists, then the same in the fallback folders); loaded once.
    Object* LoadFile(std::string_view path, ContentErrors& errors);
    // What a content file's {"asset": path} names: the data asset in path.asset.json when that
    // file exists, else a file of a registered kind. nullptr when neither loads, with `error` the
    // one fault to report at the reference; faults inside a file that was found go to `errors`.
    Object* LoadAssetOrFile(std::string_view path, ContentErrors& errors, std::string& error);
    // An asset, a prefab or a file asset by path; nullptr (and nothing logged) when there is none.
    Object* Load(std::string_view path);

    std::filesystem::path FileOf(std::string_view path, const char* extension) const;
    // Content paths are plain relative names ("Prefabs/Bullet"): nothing can lead out of the
    // assets folder.
    static bool IsSafeContentPath(std::string_view path);
    // The path of a loaded asset or prefab root (for writing handles back), or empty.
    std::string PathOf(const Object& object) const;
    bool IsPrefab(const Object& object) const;

    void OnWorldShutdown() override;

private:
    Scene* PrefabScene();
    // A data asset or file asset already loaded by this path, or nullptr.
    Object* Cached(const std::string& path);
    // The files of registered kinds that could hold `path`, in the order they are tried.
    std::vector<std::pair<std::filesystem::path, const FileLoader*>> FileCandidates(std::string_view path) const;
    // The built-in asset by this path, made once; nullptr when there is none.
    Object* LoadBuiltin(const std::string& path);

    std::filesystem::path root_;
    ProjectSettings settings_;
    // Handles, not pointers: a loaded asset destroyed by hand is loaded afresh on the next use.
    std::unordered_map<std::string, Ref<Object>> assets_;
    std::unordered_map<std::string, Ref<GameObject>> prefabs_;
    std::unordered_map<int32_t, std::string> paths_;  // by instance id
    std::unordered_set<std::string> loadingPrefabs_;
    Scene* prefabScene_ = nullptr;
    GameObject* prefabHolder_ = nullptr;
};

// Reads a whole regular file within the size limit (FileReader); false with the reason, a phrase
// that follows the file's name, when it cannot be read.
bool ReadTextFile(const std::filesystem::path& path, std::string& text, std::string& error);
// The same for the file-asset readers, as bytes.
bool ReadFileBytes(const std::filesystem::path& path, std::vector<unsigned char>& bytes, std::string& error);

}  // namespace engine
