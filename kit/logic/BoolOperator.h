#pragma once

#include <string>
#include <vector>

#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"
#include "kit/events/CommenEvents.h"
#include "kit/variables/BoolReference.h"

namespace QuorvelGameKit {

// Raises OnEqual when _ValueOne equals _ValueTwo, then, reading both afresh, OnNotEqual when
// they differ; at the base's ticked moments and when Compare is called. A reference that names a
// BoolVariable that is not set raises nothing.
class BoolOperator : public CommenEvents {
public:
    BoolReference _ValueOne;
    BoolReference _ValueTwo;
    engine::Event<> OnEqual;
    engine::Event<> OnNotEqual;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void AfterAwake() override;
    void Compare();
};

}  // namespace QuorvelGameKit
