#pragma once

#include <string>
#include <vector>

#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"
#include "kit/events/CommenEvents.h"
#include "kit/variables/FloatReference.h"

namespace QuorvelGameKit {

// Compares _ValueOne with _ValueTwo at the base's ticked moments (and when Compare is called):
// three independent tests, each reading both values afresh, raise OnEqual (exactly equal),
// OnBiggerThenValueOne (the second is bigger) and OnSmallThenValueOne (the second is smaller).
// Constant or variable sources raise exactly one; random sources may raise none or several, and
// NaN raises none. A reference that cannot be read raises nothing.
class FloatOperator : public CommenEvents {
public:
    FloatReference _ValueOne;
    FloatReference _ValueTwo;
    engine::Event<> OnEqual;
    engine::Event<> OnBiggerThenValueOne;
    engine::Event<> OnSmallThenValueOne;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void AfterAwake() override;
    void Compare();
};

}  // namespace QuorvelGameKit
