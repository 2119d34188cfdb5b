#include "kit/KitTypes.h"

#include "kit/persistence/PersistenceTypes.h"
#include "kit/timing/TimingTypes.h"
#include "kit/ui/UiTypes.h"
#include "kit/variables/VariablesTypes.h"

namespace QuorvelGameKit {

void RegisterKitTypes(engine::TypeRegistry& registry) {
    RegisterTimingTypes(registry);
    RegisterVariablesTypes(registry);
    RegisterPersistenceTypes(registry);
    RegisterUiKitTypes(registry);
}

}  // namespace QuorvelGameKit
