#include "kit/timing/TimingTypes.h"

#include "engine/reflection/TypeRegistry.h"

namespace QuorvelGameKit {

void RegisterTimingTypes(engine::TypeRegistry& /*registry*/) {}

}  // namespace QuorvelGameKit
