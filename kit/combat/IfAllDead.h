#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"
#include "kit/characters/BaseCharacter.h"

namespace QuorvelGameKit {

// Raises OnDeadListComplete once, on the death that makes the count of deaths equal to the number
// of listed characters. The count is never reset: later deaths (a revived character dying again)
// push it past the list's size and raise nothing.
class IfAllDead : public engine::Behaviour {
public:
    std::vector<engine::Ref<BaseCharacter>> Characters;
    engine::Event<> OnDeadListComplete;
    int32_t deadList = 0;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;
    // Subscribes to every listed character's death, once.
    void Start() override;
    void OnDestroy() override;

private:
    void Dead();
};

}  // namespace QuorvelGameKit
