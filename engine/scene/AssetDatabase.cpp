/*
 * Turns content paths into live objects: data assets and prefabs from JSON, other kinds through
 * registered file loaders, and built-in assets through registered makers. Loaded objects belong to
 * the world, while the maps here hold handles by path and paths by instance ID, so repeated loads
 * share one object. References inside an asset come back through LoadAssetOrFile, which makes
 * loading recursive. Faults are appended to a list passed down by the caller, and a load judges
 * its own success by whether that list grew. The loader, folder and maker tables are shared by the
 * whole process rather than kept per database.
 */
#include "engine/scene/AssetDatabase.h"

#include <fmt/core.h>

#include "engine/core/DataAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/SceneLoader.h"
#include "engine/serialization/FileReader.h"

namespace engine {
namespace {

constexpr int32_t kMaxFileKiB = 4 * 1024 * 1024;

}  // namespace

// Reads through ReadTextFile and copies the characters over; on failure `bytes` keeps its old
// contents.
bool ReadFileBytes(const std::filesystem::path& path, std::vector<unsigned char>& bytes, std::string& error) {
    std::string text;
    if (!ReadTextFile(path, text, error)) return false;
    bytes.assign(text.begin(), text.end());
    return true;
}

bool ReadTextFile(const std::filesystem::path& path, std::string& text, std::string& error) {
    if (const std::error_code code = ReadWholeFile(path, text)) {
        error = DescribeReadError(code);
        return false;
    }
    return true;
}

AssetDatabase::AssetDatabase(std::filesystem::path root) : root_(std::move(root)) {}
AssetDatabase::~AssetDatabase() = default;

// Appends the extension to the text rather than replacing one, so a path with a dot in its last
// part keeps it: "ui/v1.2" stays whole before the extension.
std::filesystem::path AssetDatabase::FileOf(std::string_view path, const char* extension) const {
    return root_ / (std::string(path) + extension);
}

// Accepts relative paths made of non-empty parts joined by forward slashes. "." and ".." are
// refused because they could step out of the root or give one file several cache keys.
bool AssetDatabase::IsSafeContentPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    std::size_t start = 0;
    // Running up to and including the size gives a trailing slash its own empty last part: "a/b/"
    // is split into "a", "b" and "", and the last one refuses it.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return path.find('\0') == std::string_view::npos;
}

// Reads project.json into a separate object and moves it into settings_ only after the checks
// pass, so a refused file leaves the earlier settings and limits as they were. A missing file is
// not an error: the settings already held are applied.
bool AssetDatabase::LoadProjectSettings(ContentErrors& errors) {
    const std::filesystem::path file = root_ / "project.json";
    std::error_code code;
    if (!std::filesystem::exists(file, code)) {
        settings_.ApplyLayerNames();
        // Widened to 64 bits before multiplying, because the highest limit, 4194304 KiB, is
        // 4294967296 bytes and does not fit in 32.
        FileReader::SetMaxBytes(int64_t{settings_.maxFileKiB} * 1024);
        return true;
    }
    std::string text, readError;
    const std::string label = file.string();
    if (!ReadTextFile(file, text, readError)) {
        errors.push_back({label, 0, 0, readError});
        return false;
    }
    JsonParseError parseError;
    std::optional<JsonValue> document = ParseJson(text, parseError);
    if (!document) {
        errors.push_back({label, parseError.line, parseError.column, parseError.message});
        return false;
    }
    if (!CheckContentHeader(*document, label, errors)) return false;
    JsonValue fields = *document;
    // These two belong to the file's header, not to the settings, so they are taken out of a copy
    // before the fields are read; the original still supplies line and column for later errors.
    std::erase_if(fields.members,
                  [](const auto& member) { return member.first == "format" || member.first == "$schema"; });
    ProjectSettings loaded;
    // The list may already hold faults from the caller, so only growth beyond this count means
    // this file failed.
    const std::size_t before = errors.size();
    FieldReader reader(label, {}, errors);
    reader.ReadObject(fields, "", [&](Reflector& r) { loaded.Reflect(r); });
    if (loaded.layers.size() > static_cast<std::size_t>(LayerMask::kLayerCount))
        errors.push_back({label, document->line, document->column, "layers: at most 32 layers"});
    if (errors.size() > before) return false;
    const auto refuse = [&](const char* message) {
        errors.push_back({label, document->line, document->column, message});
        return false;
    };
    // A step shorter than a tenth of a millisecond would make one frame run thousands of steps.
    if (!(loaded.physics.fixedTimestep >= Time::kLeastFixedDeltaTime &&
          loaded.physics.fixedTimestep <= Time::kMostFixedDeltaTime))
        return refuse("physics.fixedTimestep: expected seconds from 0.0001 to 1");
    const NavigationSettings& nav = loaded.navigation;
    // The range checks are written as a negated "is valid" test, so NaN, which fails every
    // comparison, is refused too.
    if (!(nav.agentRadius > 0.0f && nav.agentHeight > 0.0f && nav.cellSize > 0.0f && nav.cellHeight > 0.0f))
        return refuse("navigation: agentRadius, agentHeight, cellSize and cellHeight must be positive");
    if (!(nav.stepHeight >= 0.0f)) return refuse("navigation.stepHeight: expected a number of at least 0");
    if (!(nav.maxSlope >= 0.0f && nav.maxSlope < 90.0f))
        return refuse("navigation.maxSlope: expected degrees from 0 up to (not including) 90");
    if (!(loaded.maxFileKiB >= 1 && loaded.maxFileKiB <= kMaxFileKiB))
        return refuse("maxFileKiB: expected KiB (1024 bytes) from 1 to 4194304");
    settings_ = std::move(loaded);
    settings_.ApplyLayerNames();
    FileReader::SetMaxBytes(int64_t{settings_.maxFileKiB} * 1024);
    // An already running world takes the new step at once; without a world there is nothing to
    // update yet.
    if (World* world = World::CurrentOrNull()) world->time().fixedDeltaTime = settings_.physics.fixedTimestep;
    return true;
}

// Loads a data asset in stages: parse, check the header members, create the object, cache it, read
// its fields, then let it check its own content. A fault at a late stage undoes the caching and
// destroys the object, so callers get a complete asset or null.
Object* AssetDatabase::LoadAsset(std::string_view path, ContentErrors& errors) {
    const std::string key(path);
    if (Object* cached = Cached(key)) return cached;
    const std::filesystem::path file = FileOf(path, kAssetExtension);
    const std::string label = file.string();
    if (!IsSafeContentPath(path)) {
        errors.push_back({key, 0, 0, "'" + key + "' is not a path inside the assets folder"});
        return nullptr;
    }
    std::string text, readError;
    if (!ReadTextFile(file, text, readError)) {
        errors.push_back({label, 0, 0, readError});
        return nullptr;
    }
    JsonParseError parseError;
    std::optional<JsonValue> document = ParseJson(text, parseError);
    if (!document) {
        errors.push_back({label, parseError.line, parseError.column, parseError.message});
        return nullptr;
    }
    if (!CheckContentHeader(*document, label, errors)) return nullptr;

    // Nested loads append to this same list, so a broken asset referred to from the fields also
    // makes this one fail.
    const std::size_t before = errors.size();
    FieldReader report(label, {}, errors);
    report.CheckMembers(*document, "", {"format", "$schema", "type", "id", "fields"});
    const TypeInfo* type = report.ReadType(*document, "", TypeKind::Asset);
    int32_t id = 0;
    report.ReadId(*document, "", id);
    // Stops before anything is created, since without a known type and ID there is no object to
    // build.
    if (errors.size() > before) return nullptr;

    // The world takes ownership here, so from this point a failure has to destroy the asset
    // through the world.
    Object* asset = World::Current().AdoptObject(std::unique_ptr<Object>(type->create()));
    if (auto* data = dynamic_cast<DataAsset*>(asset)) {
        // The name is the last part of the path without the extension: "items/sword" gives
        // "sword".
        data->name(
            file.filename().string().substr(0, file.filename().string().size() - std::string(kAssetExtension).size()));
        if (!data->SetStableId(id)) {
            // Looks up the present holder of the ID so that the message can name its path; the
            // holder may not be found, and then a question mark stands in.
            Object* holder = Object::FindObjectFromInstanceID(id);
            report.Error(*document->Find("id"), "id",
                         fmt::format("id {} is already used by '{}'", id, holder ? PathOf(*holder) : std::string("?")));
        }
    }
    // In the cache before its fields are read, so assets that refer to each other resolve.
    assets_[key] = Ref<Object>(asset);
    // Recorded after SetStableId, so the key is the ID the asset ends up with.
    paths_[asset->GetInstanceID()] = key;
    // An ID clash above skips the fields and goes straight to the rollback below.
    if (errors.size() == before) {
        if (const JsonValue* fields = document->Find("fields")) {
            FieldReader reader(
                label,
                [this, &errors](const JsonValue& handle, std::string& error) -> Object* {
                    const JsonValue* other = handle.Find("asset");
                    // Exactly one member is allowed, so an extra key beside "asset" is refused
                    // instead of being ignored.
                    if (!other || other->type != JsonValue::Type::String || handle.members.size() != 1) {
                        error = "an asset refers to other assets only: {\"asset\": path}";
                        return nullptr;
                    }
                    // May come back into LoadAsset for another path. If that asset refers to this
                    // one, Cached returns this object with its fields still partly read, which
                    // ends the recursion.
                    return LoadAssetOrFile(other->text, errors, error);
                },
                errors);
            reader.ReadObject(*fields, "fields", [&](Reflector& r) { type->reflect(*asset, r); });
        }
    }
    // Content checks run only when the fields were read without faults, so they do not report
    // problems caused by values that never arrived.
    if (errors.size() == before)
        if (auto* data = dynamic_cast<DataAsset*>(asset)) {
            std::vector<AssetFault> faults;
            data->CheckContent(faults);
            const JsonValue* fields = document->Find("fields");
            for (const AssetFault& fault : faults)
                report.Error(fields ? *fields : *document, "fields." + fault.path, fault.message);
        }
    if (errors.size() > before) {
        assets_.erase(key);
        // Erased before the destruction below, because the instance ID is read from the asset
        // itself.
        paths_.erase(asset->GetInstanceID());
        World::Current().DestroyImmediate(asset);
        return nullptr;
    }
    return asset;
}

// Answers from the cache only while the object is alive; a dead entry is removed, so the caller
// goes on to load the path again.
Object* AssetDatabase::Cached(const std::string& path) {
    auto it = assets_.find(path);
    if (it == assets_.end()) return nullptr;
    if (Object* live = it->second.GetObject()) return live;
    assets_.erase(it);  // destroyed by hand: loaded afresh
    return nullptr;
}

// Made on first use: a scene kept across loads, with an inactive holder object that loaded prefabs
// are parented under, so they stay inactive in the hierarchy.
Scene* AssetDatabase::PrefabScene() {
    if (!prefabScene_) {
        World& world = World::Current();
        Scene* active = world.activeScene();
        prefabScene_ = world.CreateScene("Prefabs");
        prefabScene_->keepOnLoad(true);
        // The active scene is noted before the new one is created and set again afterwards, so
        // loading a prefab does not change where the game creates its objects.
        if (active) world.SetActiveScene(active);
        prefabHolder_ = world.CreateGameObject("Prefabs", prefabScene_);
        prefabHolder_->SetActive(false);
    }
    return prefabScene_;
}

// Builds the prefab's objects in the prefab scene, insists on a single root, and parks that root
// under the inactive holder. The root is cached only at the end, unlike a data asset, so a prefab
// cannot refer to itself while it loads.
GameObject* AssetDatabase::LoadPrefab(std::string_view path, ContentErrors& errors) {
    const std::string key(path);
    if (auto it = prefabs_.find(key); it != prefabs_.end()) {
        if (GameObject* cached = it->second.Get()) return cached;
        prefabs_.erase(it);
    }
    if (!IsSafeContentPath(path)) {
        errors.push_back({key, 0, 0, "'" + key + "' is not a path inside the assets folder"});
        return nullptr;
    }
    const std::filesystem::path file = FileOf(path, kPrefabExtension);
    const std::string label = file.string();
    std::string text, readError;
    if (!ReadTextFile(file, text, readError)) {
        errors.push_back({label, 0, 0, readError});
        return nullptr;
    }
    // A path still in this set is being loaded further up the call chain. If A contains B and B
    // contains A, the inner request for A stops here instead of recursing forever.
    if (loadingPrefabs_.count(key)) {
        errors.push_back({label, 0, 0, "the prefab contains itself"});
        return nullptr;
    }
    loadingPrefabs_.insert(key);
    Scene* scene = PrefabScene();
    LoadedContent loaded;
    const bool ok = LoadContentText(text, label, *scene, this, false, loaded, errors);
    // Removed before the result is looked at, so a failed prefab can be tried again later without
    // being taken for a cycle.
    loadingPrefabs_.erase(key);
    if (!ok) return nullptr;
    if (loaded.roots.size() != 1) {
        errors.push_back(
            {label, 1, 1, fmt::format("a prefab has exactly one root object, found {}", loaded.roots.size())});
        // The objects are already in the prefab scene by now, so the roots have to be destroyed or
        // they would stay there.
        for (GameObject* root : loaded.roots) Object::DestroyImmediate(root);
        return nullptr;
    }
    GameObject* root = loaded.roots.front();
    root->transform()->SetParent(prefabHolder_->transform(), false);
    prefabs_[key] = Ref<GameObject>(root);
    paths_[root->GetInstanceID()] = key;
    return root;
}

namespace {
// A local static is built on the first call, so registrations made while other static objects are
// being set up find the list ready.
std::vector<std::pair<std::string, AssetDatabase::FileLoader>>& FileLoaders() {
    static std::vector<std::pair<std::string, AssetDatabase::FileLoader>> loaders;
    return loaders;
}
std::vector<std::pair<std::string, std::filesystem::path>>& FallbackFolders() {
    static std::vector<std::pair<std::string, std::filesystem::path>> folders;
    return folders;
}
}  // namespace

// One extension may have several folders, searched in the order they were added; adding the same
// pair twice changes nothing.
void AssetDatabase::AddFallbackFolder(std::string extension, std::filesystem::path folder) {
    for (const auto& entry : FallbackFolders())
        if (entry.first == extension && entry.second == folder) return;
    FallbackFolders().emplace_back(std::move(extension), std::move(folder));
}

namespace {
std::unordered_map<std::string, AssetDatabase::BuiltinMaker>& BuiltinMakers() {
    static std::unordered_map<std::string, AssetDatabase::BuiltinMaker> makers;
    return makers;
}
}  // namespace

// Registering a path again replaces its maker. Objects already cached from the old one are not
// touched.
void AssetDatabase::RegisterBuiltinAsset(std::string path, BuiltinMaker make) {
    BuiltinMakers()[std::move(path)] = std::move(make);
}

// Null means either no maker for the path or a maker that produced nothing. The object is cached
// but not adopted here, unlike in LoadFile, so its ownership is the maker's business.
Object* AssetDatabase::LoadBuiltin(const std::string& path) {
    const auto it = BuiltinMakers().find(path);
    if (it == BuiltinMakers().end()) return nullptr;
    Object* asset = it->second();
    if (!asset) return nullptr;
    asset->name(std::filesystem::path(path).filename().string());
    assets_[path] = Ref<Object>(asset);
    paths_[asset->GetInstanceID()] = path;
    return asset;
}

// Replacing a loader keeps the extension's place in the list, and that place decides which file
// wins in FileCandidates.
void AssetDatabase::RegisterFileLoader(std::string extension, FileLoader loader) {
    for (auto& entry : FileLoaders())
        if (entry.first == extension) {
            entry.second = std::move(loader);
            return;
        }
    FileLoaders().emplace_back(std::move(extension), std::move(loader));
}

// Lists existing files in order of preference. With loaders registered for .png and then .wav, and
// both files present under the root, the .png comes first. The loader pointers point into the
// shared table, so they must not be kept across a registration that could grow it.
std::vector<std::pair<std::filesystem::path, const AssetDatabase::FileLoader*>> AssetDatabase::FileCandidates(
    std::string_view path) const {
    // Under assets/ first, for every kind; only then the fallback folders.
    std::vector<std::pair<std::filesystem::path, const FileLoader*>> candidates;
    for (const auto& [extension, loader] : FileLoaders())
        candidates.emplace_back(FileOf(path, extension.c_str()), &loader);
    for (const auto& [extension, folder] : FallbackFolders())
        for (const auto& [kind, loader] : FileLoaders())
            if (kind == extension) candidates.emplace_back(folder / (std::string(path) + extension), &loader);
    // The error code form does not throw, so a path that cannot be examined drops out just like a
    // folder or a missing file.
    std::erase_if(candidates, [](const auto& candidate) {
        std::error_code code;
        return !std::filesystem::is_regular_file(candidate.first, code);
    });
    return candidates;
}

Object* AssetDatabase::LoadFile(std::string_view path, ContentErrors& errors) {
    const std::string key(path);
    if (Object* cached = Cached(key)) return cached;
    if (!IsSafeContentPath(path)) {
        errors.push_back({key, 0, 0, "'" + key + "' is not a path inside the assets folder"});
        return nullptr;
    }
    const auto candidates = FileCandidates(path);
    if (candidates.empty()) {
        errors.push_back({key, 0, 0, "no asset '" + key + "' in the assets folder"});
        return nullptr;
    }
    // Only the best candidate is tried; if its loader fails, the load fails without falling back
    // to the next one.
    const auto& [file, loader] = candidates.front();
    std::string error;
    std::unique_ptr<Object> made = (*loader)(file, error);
    if (!made) {
        errors.push_back({file.string(), 0, 0, error.empty() ? "cannot be loaded" : error});
        return nullptr;
    }
    // Named after the content path, which carries no added extension, so "ui/icon" becomes "icon"
    // whichever file kind was found.
    made->name(std::filesystem::path(key).filename().string());
    Object* asset = World::Current().AdoptObject(std::move(made));
    assets_[key] = Ref<Object>(asset);
    paths_[asset->GetInstanceID()] = key;
    return asset;
}

// Resolves a reference in a fixed order: cache, data asset, file of a registered kind, then
// built-in. A file in the project therefore takes the place of a built-in with the same path.
// `error` describes the fault at the reference, while `errors` collects faults inside the file
// that was opened.
Object* AssetDatabase::LoadAssetOrFile(std::string_view path, ContentErrors& errors, std::string& error) {
    if (!IsSafeContentPath(path)) {
        error = fmt::format("'{}' is not a path inside the assets folder", path);
        return nullptr;
    }
    if (Object* cached = Cached(std::string(path))) return cached;
    std::error_code code;
    const bool isDataAsset = std::filesystem::exists(FileOf(path, kAssetExtension), code);
    if (!isDataAsset && FileCandidates(path).empty()) {
        if (Object* builtin = LoadBuiltin(std::string(path))) return builtin;
        // Neither a data asset nor a file of a known kind: one fault, at the reference.
        error = fmt::format("no asset '{}' in the assets folder", path);
        return nullptr;
    }
    // Once a data asset exists at the path it is the only choice: if it is broken, no other kind
    // is tried.
    Object* found = isDataAsset ? LoadAsset(path, errors) : LoadFile(path, errors);
    if (!found) error = fmt::format("cannot load asset '{}'", path);
    return found;
}

// For callers that need just the object: the faults are dropped, and null is the only sign of
// failure. A data asset beats a prefab of the same path, and a prefab beats other file kinds and
// built-ins. A refused path falls through to LoadAssetOrFile, which turns it down again.
Object* AssetDatabase::Load(std::string_view path) {
    ContentErrors ignored;
    std::string error;
    std::error_code code;
    if (IsSafeContentPath(path) && !std::filesystem::exists(FileOf(path, kAssetExtension), code) &&
        std::filesystem::exists(FileOf(path, kPrefabExtension), code))
        return LoadPrefab(path, ignored);
    return LoadAssetOrFile(path, ignored, error);
}

// Empty for an object that this database did not load.
std::string AssetDatabase::PathOf(const Object& object) const {
    auto it = paths_.find(object.GetInstanceID());
    return it == paths_.end() ? std::string() : it->second;
}

bool AssetDatabase::IsPrefab(const Object& object) const {
    auto it = paths_.find(object.GetInstanceID());
    // The path map covers assets and prefabs alike, so the path found is looked up among the
    // prefabs as well.
    return it != paths_.end() && prefabs_.count(it->second);
}

// Only handles and paths are dropped, since the objects belong to the world. The settings and the
// process-wide registrations stay.
void AssetDatabase::OnWorldShutdown() {
    assets_.clear();
    prefabs_.clear();
    paths_.clear();
}

}  // namespace engine
