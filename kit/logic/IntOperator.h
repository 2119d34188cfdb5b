#pragma once

#include <string>
#include <vector>

#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"
#include "kit/events/CommenEvents.h"
#include "kit/variables/IntReference.h"

namespace QuorvelGameKit {

// FloatOperator over whole numbers: OnEqual, OnBiggerThenValueOne (the second is bigger) and
// OnSmallThenValueOne (the second is smaller), three tests each reading both values afresh. A
// reference that names an IntVariable that is not set raises nothing.
class IntOperator : public CommenEvents {
public:
    IntReference _ValueOne;
    IntReference _ValueTwo;
    engine::Event<> OnEqual;
    engine::Event<> OnBiggerThenValueOne;
    engine::Event<> OnSmallThenValueOne;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void AfterAwake() override;
    void Compare();
};

}  // namespace QuorvelGameKit
