#include "kit/logic/ActiveRandomChild.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace QuorvelGameKit {

void ActiveRandomChild::Reflect(engine::Reflector& /*r*/) {}

void ActiveRandomChild::Start() {
    engine::Transform* own = transform();
    const std::size_t children = own->childCount();
    if (children == 0) return;
    const auto drawn = static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(std::min<std::size_t>(children, std::numeric_limits<int>::max()))));
    // The chosen child is kept by object, in case a deactivation moves the others.
    engine::GameObject* chosen = own->GetChild(drawn)->gameObject();
    for (std::size_t i = 0; i < own->childCount(); ++i) {
        engine::GameObject* child = own->GetChild(i)->gameObject();
        child->SetActive(child == chosen);
    }
}

}  // namespace QuorvelGameKit
