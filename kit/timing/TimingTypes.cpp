/*
 * Registers WaitTimer as a component; Wait is a plain handle and needs no registration.
 */
#include "kit/timing/TimingTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "kit/timing/WaitTimer.h"

namespace QuorvelGameKit {

void RegisterTimingTypes(engine::TypeRegistry& registry) { registry.RegisterComponent<WaitTimer>(); }

}  // namespace QuorvelGameKit
