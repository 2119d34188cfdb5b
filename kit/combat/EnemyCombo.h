#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"
#include "kit/characters/BaseCharacter.h"

namespace QuorvelGameKit {

class EnemyComboManager;

// One group of an EnemyComboManager, on one of its direct children. When the count of its
// characters' deaths reaches the number of listed characters, it tells the manager on its parent
// to advance. It subscribes before its first frame, that is when its group is first shown.
class EnemyCombo : public engine::Behaviour {
public:
    std::vector<engine::Ref<BaseCharacter>> Characters;
    int32_t deadList = 0;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;
    void Start() override;
    void OnDestroy() override;

private:
    void Dead();
    // The manager on the parent object, or nullptr (a root group, or a parent without one).
    EnemyComboManager* Manager() const;
};

}  // namespace QuorvelGameKit
