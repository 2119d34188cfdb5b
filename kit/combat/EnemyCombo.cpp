/*
 * Counts deaths among the listed characters and passes control to the parent's manager when the
 * group is finished. Start and OnDestroy bind the same method, Dead, so that the removal matches
 * the subscription.
 */
#include "kit/combat/EnemyCombo.h"

#include "engine/core/Action.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "kit/combat/DeathCounter.h"
#include "kit/combat/EnemyComboManager.h"

namespace QuorvelGameKit {

void EnemyCombo::Reflect(engine::Reflector& r) {
    r.Field("Characters", Characters);
    r.Field("deadList", deadList);
}

void EnemyCombo::CollectWarnings(std::vector<std::string>& warnings) const {
    if (!Manager()) warnings.push_back("the parent object has no EnemyComboManager: clearing the group does nothing");
    DeathCounter::Warn(Characters, warnings);
}

void EnemyCombo::Start() { DeathCounter::Subscribe(Characters, engine::Bind(this, &EnemyCombo::Dead)); }

void EnemyCombo::OnDestroy() { DeathCounter::Unsubscribe(Characters, engine::Bind(this, &EnemyCombo::Dead)); }

void EnemyCombo::Dead() {
    ++deadList;
    // Equality lets the manager be told on one death only: with three characters listed, the third
    // gives 3 == 3, while a fourth gives 4 and returns here.
    if (static_cast<std::size_t>(deadList) != Characters.size()) return;
    if (EnemyComboManager* manager = Manager()) manager->ActiveNextEnemyCombo();
}

EnemyComboManager* EnemyCombo::Manager() const {
    const engine::Transform* parent = transform()->parent();
    return parent ? parent->gameObject()->GetComponent<EnemyComboManager>() : nullptr;
}

}  // namespace QuorvelGameKit
