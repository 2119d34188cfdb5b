#include "game/ActiveSelectedLevelChild.h"

#include <cmath>
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/LevelManager.h"

namespace QuorvelGameKit {

namespace {

// The non-negative remainder of the level by a positive child count. In double precision every
// 32-bit level gives its exact remainder, so the index stays below the count.
int ChildIndexFor(int level, int childCount) {
    const double l = level;
    const double n = childCount;
    double r = l - std::floor(l / n) * n;
    if (r < 0.0) r = 0.0;
    if (r > n) r = n;
    return static_cast<int>(r);
}

}  // namespace

void ActiveSelectedLevelChild::OnEnable() { UpdateActiveChild(); }

// With no children there is nothing to show.
void ActiveSelectedLevelChild::UpdateActiveChild() {
    engine::Transform* own = transform();
    for (std::size_t i = 0; i < own->childCount(); ++i) own->GetChild(i)->gameObject()->SetActive(false);
    const int level = LevelManager::_Instance()->SelectedLevel();
    const int count = static_cast<int>(own->childCount());
    if (count == 0) return;
    const int index = ChildIndexFor(level, count);
    if (index < count) own->GetChild(static_cast<std::size_t>(index))->gameObject()->SetActive(true);
}

void ActiveSelectedLevelChild::Reflect(engine::Reflector&) {}

}  // namespace QuorvelGameKit
