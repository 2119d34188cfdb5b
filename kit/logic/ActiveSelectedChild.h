#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/IntReference.h"

namespace QuorvelGameKit {

// Shows the child of its transform whose position equals Index and hides the others, at every
// activation and in every frame in which Index differs from the index last applied (_deltaIndx,
// compared as floats). An index outside the children (negative, or past the last) hides them
// all. An Index that names an IntVariable that is not set switches nothing.
class ActiveSelectedChild : public engine::Behaviour {
public:
    IntReference Index;
    float _deltaIndx = 0.0f;  // the index last applied

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void OnEnable() override;
    void Update() override;
    void UpdateActiveChild();
    // Index = Index + value, with no wrap-around over the children; a sum beyond the int32_t
    // range stops at its end instead of overflowing.
    void AddIndex(int32_t value);

    static int32_t SaturatingAdd(int32_t a, int32_t b);
};

}  // namespace QuorvelGameKit
