/*
 * Steps through child objects as successive groups, with Index as the only record of progress.
 * Enabling the object applies the current Index to the children. A request to advance either
 * starts a Wait that ends in ShowNextCombo, or raises ComboComplete when no child follows.
 */
#include "kit/combat/EnemyComboManager.h"

#include <cstddef>

#include "engine/core/Action.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "kit/timing/Wait.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

namespace {
constexpr float kNextComboDelay = 1.0f;  // s from the last death of a group to the next group
}

void EnemyComboManager::Reflect(engine::Reflector& r) {
    r.Field("Index", Index);
    r.Field("ComboComplete", ComboComplete);
    r.Method("ActiveCurrentCombo", &EnemyComboManager::ActiveCurrentCombo);
    r.Method("ActiveNextEnemyCombo", &EnemyComboManager::ActiveNextEnemyCombo);
}

void EnemyComboManager::CollectWarnings(std::vector<std::string>& warnings) const {
    ReferenceChecks::Warn(Index, "Index", warnings);
    if (transform()->childCount() == 0) warnings.push_back("the object has no children: there is no group to show");
}

void EnemyComboManager::OnEnable() { ActiveCurrentCombo(); }

void EnemyComboManager::ActiveCurrentCombo() {
    if (!ReferenceChecks::CanRead(Index)) return;
    const float current = Index.Value();
    const engine::Transform* self = transform();
    // The index is compared without rounding: 1 activates the second child and hides the others,
    // while 1.5 matches no child and hides them all.
    for (std::size_t i = 0; i < self->childCount(); ++i)
        self->GetChild(i)->gameObject()->SetActive(current == static_cast<float>(i));
}

void EnemyComboManager::ActiveNextEnemyCombo() {
    if (!ReferenceChecks::CanRead(Index)) return;
    // Adding 1 turns the index into a count. With three children, Index 1 gives 2 and starts the
    // wait; Index 2 gives 3 and completes.
    if (Index.Value() + 1.0f != static_cast<float>(transform()->childCount())) {
        Wait wait(kNextComboDelay);
        wait.OnTimeOutAction() += engine::Bind(this, &EnemyComboManager::ShowNextCombo);
    } else {
        ComboComplete.InvokeIfSet();
    }
}

void EnemyComboManager::ShowNextCombo() {
    // Checked again because the reference may have changed during the wait.
    if (!ReferenceChecks::CanRead(Index) || !ReferenceChecks::CanWrite(Index)) return;
    Index.Value(Index.Value() + 1.0f);
    ActiveCurrentCombo();
}

}  // namespace QuorvelGameKit
