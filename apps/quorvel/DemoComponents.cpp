/*
 * Implements the demo components that content files can name. Reflect lists a component's fields
 * for the registry, Update moves or spawns by the frame's time, and CollectWarnings reports
 * settings that would leave a component idle. RegisterDemoTypes enters them in the global
 * registry, the one the catalogue and schema commands read, so it has to run before those.
 */
#include "DemoComponents.h"

#include "engine/core/DueFirings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/Instantiate.h"

namespace quorvel {

using engine::Time;
using engine::Vector3;

void Spinner::Reflect(engine::Reflector& r) {
    r.Field("degreesPerSecond", degreesPerSecond);
    r.Field("axis", axis);
}

// Scaled by the frame time, so the speed does not depend on the frame rate: 45 degrees per second
// over a 1/60 s frame turns 0.75 degrees.
void Spinner::Update() { transform()->Rotate(axis, degreesPerSecond * Time::deltaTime()); }

void Rise::Reflect(engine::Reflector& r) { r.Field("speed", speed); }

// World space keeps the motion upward even when the object itself is rotated.
void Rise::Update() { transform()->Translate(Vector3(0, speed * Time::deltaTime(), 0), engine::Space::World); }

void Spawner::Reflect(engine::Reflector& r) {
    r.Field("prefab", prefab);
    r.Field("interval", interval);
    r.Field("lifetime", lifetime);
    r.Field("tang", tang);
    r.Field("spawned", spawned);
}

void Spawner::Update() {
    if (!prefab) return;
    const int32_t due = engine::TakeDueFirings(tang, interval, Time::deltaTime());
    for (int32_t i = 0; i < due; ++i) {
        engine::GameObject* spark = engine::Instantiate(prefab.Get(), transform()->position(), transform()->rotation());
        Destroy(spark, lifetime);
        ++spawned;
    }
}

void Spawner::CollectWarnings(std::vector<std::string>& warnings) const {
    if (!prefab) warnings.push_back("prefab is not set: nothing will spawn");
    if (interval <= 0.0f) warnings.push_back("interval must be positive");
    engine::WarnIntervalBelowAFrame("interval", interval, engine::kMaxFiringsPerFrame, warnings);
}

void ClickCounter::Reflect(engine::Reflector& r) {
    r.Field("label", label);
    r.Field("format", format);
    r.Field("clicks", clicks);
    r.Method("Count", &ClickCounter::Count);
}

void ClickCounter::Count() {
    ++clicks;
    if (engine::Text* text = label.Get()) {
        // Filled in on a copy, so format keeps its placeholders for the next click.
        std::string shown = format;
        const std::string count = std::to_string(clicks);
        // The search resumes behind the inserted digits. With "{0} of {0}" and 12 clicks, the
        // first pass gives "12 of {0}", and the next starts at 2 and finds the second placeholder
        // at 6.
        for (std::size_t at = shown.find("{0}"); at != std::string::npos; at = shown.find("{0}", at + count.size()))
            shown.replace(at, 3, count);
        text->text = shown;
    }
}

void ClickCounter::CollectWarnings(std::vector<std::string>& warnings) const {
    if (!label) warnings.push_back("label is not set: the clicks are counted but not shown");
}

void RegisterDemoTypes() {
    auto& registry = engine::TypeRegistry::Global();
    registry.RegisterComponent<Spinner>();
    registry.RegisterComponent<Rise>();
    registry.RegisterComponent<Spawner>();
    registry.RegisterComponent<ClickCounter>();
}

}  // namespace quorvel
