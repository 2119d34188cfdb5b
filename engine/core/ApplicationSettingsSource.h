#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Where Application finds the project's facts: the world system that read the project's settings
// (the content database, which lives above the core) implements this, and Application asks the
// current world for it. A world without one gets the defaults below, which are also the project
// settings' own defaults.
class ApplicationSettingsSource {
public:
    static constexpr const char* kDefaultProductName = "Quorvel";
    static constexpr int32_t kDefaultTargetFrameRate = 60;

    virtual ~ApplicationSettingsSource() = default;

    virtual const std::string& productName() const = 0;
    // Frames per second the app loop aims for.
    virtual int32_t targetFrameRate() const = 0;
};

}  // namespace engine
