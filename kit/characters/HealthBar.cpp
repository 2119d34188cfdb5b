#include "kit/characters/HealthBar.h"

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Camera.h"

// HealthUpdate takes two numbers, and a method called by name takes one at most: it is called
// from code only.
void HealthBar::Reflect(engine::Reflector& r) { r.Field("_bar", _bar); }

void HealthBar::CollectWarnings(std::vector<std::string>& warnings) const {
    if (!_bar) warnings.push_back("_bar is not set: the health is not shown");
}

void HealthBar::Update() {
    if (const engine::Camera* camera = engine::Camera::main())
        transform()->LookAt(camera->transform(), engine::Vector3::up());
}

void HealthBar::HealthUpdate(float _max, float _value) {
    const float ratio = _max == 0.0f ? 0.0f : engine::Mathf::Clamp01(_value / _max);
    if (engine::Transform* bar = _bar.Get()) bar->localScale(engine::Vector3(ratio, 1.0f, 1.0f));
}
