#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/FloatReference.h"

namespace QuorvelGameKit {

// Runs its direct children as groups of enemies, in child order: only the child whose index
// equals Index is active. A cleared group (its EnemyCombo) calls ActiveNextEnemyCombo: one second
// later the next group is shown and the cleared one hidden; clearing the last group raises
// ComboComplete at once. Index is a float reference, so a shared value can show the group number.
class EnemyComboManager : public engine::Behaviour {
public:
    FloatReference Index;
    engine::Event<> ComboComplete;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;
    void OnEnable() override;

    // Every direct child active exactly when its index equals Index (compared as floats). An Index
    // that names a variable which is not set shows and hides nothing.
    void ActiveCurrentCombo();
    // Not the last group: after a 1 s wait, Index + 1 and ActiveCurrentCombo. The last group:
    // ComboComplete. A wait outlived by the manager does nothing.
    void ActiveNextEnemyCombo();

private:
    void ShowNextCombo();
};

}  // namespace QuorvelGameKit
