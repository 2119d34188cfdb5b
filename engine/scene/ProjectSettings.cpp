/*
 * Names the members of each settings struct to a Reflector and answers lookups over the scene, tag
 * and sorting-layer lists. ProjectSettings::Reflect is the root: input, physics, screen and
 * navigation are handed over as fields whose own Reflect lists their members. The strings are the
 * keys the data is known by, so changing one detaches it from data stored under the old key. Only
 * ApplyLayerNames reaches outside the object, into process-wide state.
 */
#include "engine/scene/ProjectSettings.h"

#include <array>

#include "engine/core/LayerMask.h"

namespace engine {

void InputAxisSettings::Reflect(Reflector& r) {
    r.Field("name", name);
    r.Field("negativeButton", negativeButton);
    r.Field("positiveButton", positiveButton);
    r.Field("altNegativeButton", altNegativeButton);
    r.Field("altPositiveButton", altPositiveButton);
    r.Field("gravity", gravity);
    r.Field("dead", dead);
    r.Field("sensitivity", sensitivity);
    r.Field("snap", snap);
    r.Field("invert", invert);
    r.Field("type", type);
    r.Field("axis", axis);
}

void PhysicsSettings::Reflect(Reflector& r) {
    r.Field("gravity", gravity);
    r.Field("gravity2D", gravity2D);
    r.Field("fixedTimestep", fixedTimestep);
    r.Field("layerCollisionMatrix", layerCollisionMatrix);
}

void ScreenSettings::Reflect(Reflector& r) {
    r.Field("width", width);
    r.Field("height", height);
    r.Field("targetFrameRate", targetFrameRate);
    r.Field("fullScreen", fullScreen);
}

void NavigationSettings::Reflect(Reflector& r) {
    r.Field("agentRadius", agentRadius);
    r.Field("agentHeight", agentHeight);
    r.Field("maxSlope", maxSlope);
    r.Field("stepHeight", stepHeight);
    r.Field("cellSize", cellSize);
    r.Field("cellHeight", cellHeight);
}

void ProjectSettings::Reflect(Reflector& r) {
    r.Field("productName", productName);
    r.Field("firstScene", firstScene);
    r.Field("scenes", scenes);
    r.Field("layers", layers);
    r.Field("tags", tags);
    r.Field("sortingLayers", sortingLayers);
    r.Field("input", input);
    r.Field("physics", physics);
    r.Field("screen", screen);
    r.Field("navigation", navigation);
    r.Field("maxFileKiB", maxFileKiB);
}

// The answer points into `scenes`, so it holds only until that vector changes; with duplicate
// names the first entry wins.
const SceneEntry* ProjectSettings::FindScene(std::string_view name) const {
    for (const SceneEntry& entry : scenes)
        if (entry.name == name) return &entry;
    return nullptr;
}

bool ProjectSettings::HasTag(std::string_view tag) const {
    for (const std::string& t : tags)
        if (t == tag) return true;
    return false;
}

// With {"Back", "Default", "Front"}, "Front" gives 2 and an unlisted "Smoke" gives 1, the fallback
// noted on the way.
int32_t ProjectSettings::SortingLayerIndex(std::string_view name) const {
    int32_t fallback = 0;
    for (std::size_t i = 0; i < sortingLayers.size(); ++i) {
        if (sortingLayers[i] == name) return static_cast<int32_t>(i);
        if (sortingLayers[i] == "Default") fallback = static_cast<int32_t>(i);
    }
    return fallback;
}

// Replaces the whole table: slots past the end of `layers` become empty names, and entries past
// kLayerCount are dropped.
void ProjectSettings::ApplyLayerNames() const {
    std::array<std::string, LayerMask::kLayerCount> names;
    for (std::size_t i = 0; i < layers.size() && i < names.size(); ++i) names[i] = layers[i];
    LayerMask::SetLayerNames(names);
}

}  // namespace engine
