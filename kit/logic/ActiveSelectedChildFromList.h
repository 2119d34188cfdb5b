#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/IntReference.h"

namespace QuorvelGameKit {

// ActiveSelectedChild over the objects of _List instead of the children: the entry at Index is
// shown and the others hidden; entries that name no live object are passed over.
class ActiveSelectedChildFromList : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> _List;
    IntReference Index;
    float _deltaIndx = 0.0f;  // the index last applied

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void OnEnable() override;
    void Update() override;
    void UpdateActiveChild();
    void AddIndex(int32_t value);
};

}  // namespace QuorvelGameKit
