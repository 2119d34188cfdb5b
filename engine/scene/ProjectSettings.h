#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ApplicationSettingsSource.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Reflector.h"
#include "engine/serialization/FileReader.h"

namespace engine {

struct SceneEntry {
    std::string name;
    std::string path;  // under assets/, without ".scene.json"
    void Reflect(Reflector& r) {
        r.Field("name", name);
        r.Field("path", path);
    }
};

QUORVEL_ENUM(AxisType, KeyOrMouseButton = 0, MouseMovement = 1, JoystickAxis = 2);

// One named input axis or button of the project's input settings.
struct InputAxisSettings {
    std::string name;
    std::string negativeButton;
    std::string positiveButton;
    std::string altNegativeButton;
    std::string altPositiveButton;
    float gravity = 3.0f;
    float dead = 0.001f;
    float sensitivity = 3.0f;
    bool snap = false;
    bool invert = false;
    AxisType type = AxisType::KeyOrMouseButton;
    int32_t axis = 0;
    void Reflect(Reflector& r);
};

struct InputSettings {
    std::vector<InputAxisSettings> axes;
    void Reflect(Reflector& r) { r.Field("axes", axes); }
};

struct PhysicsSettings {
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    Vector2 gravity2D{0.0f, -9.81f};
    float fixedTimestep = 0.02f;
    // Row i: the layers that layer i collides with; empty means every layer with every layer.
    std::vector<int32_t> layerCollisionMatrix;
    void Reflect(Reflector& r);
};

struct ScreenSettings {
    int32_t width = 1280;
    int32_t height = 720;
    int32_t targetFrameRate = ApplicationSettingsSource::kDefaultTargetFrameRate;
    bool fullScreen = false;
    void Reflect(Reflector& r);
};

// How walkable surfaces are found when a navigation mesh is built, in metres and degrees.
struct NavigationSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float maxSlope = 45.0f;
    float stepHeight = 0.4f;
    // The voxel size the surfaces are sampled at: smaller is finer and slower to build.
    float cellSize = 0.1f;
    float cellHeight = 0.05f;
    void Reflect(Reflector& r);
};

// assets/project.json: scenes by name, the first scene, layers, tags, sorting layers, input,
// physics, screen, navigation, the file size limit.
struct ProjectSettings {
    std::string productName = ApplicationSettingsSource::kDefaultProductName;
    std::string firstScene;
    std::vector<SceneEntry> scenes;
    std::vector<std::string> layers{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    std::vector<std::string> tags{"Untagged",   "Respawn", "Finish",        "EditorOnly",
                                  "MainCamera", "Player",  "GameController"};
    // Sprites draw layer by layer in this order; a name not listed sorts as "Default".
    std::vector<std::string> sortingLayers{"Default"};
    InputSettings input;
    PhysicsSettings physics;
    ScreenSettings screen;
    NavigationSettings navigation;
    // The largest file the engine reads (saves and content alike), in KiB (1024 bytes), from 1 to
    // 4194304 (4 GiB).
    int32_t maxFileKiB = static_cast<int32_t>(FileReader::kDefaultMaxBytes / 1024);

    void Reflect(Reflector& r);

    const SceneEntry* FindScene(std::string_view name) const;
    bool HasTag(std::string_view tag) const;
    // The draw position of a sorting layer: its index, or that of "Default" (else 0) when the
    // name is not listed.
    int32_t SortingLayerIndex(std::string_view name) const;
    // Makes the layer names the process-wide ones (LayerMask::NameToLayer).
    void ApplyLayerNames() const;
};

}  // namespace engine
