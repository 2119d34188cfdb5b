/*
 * Enters one component class and one data asset class in the global registry by name.
 */
#include "TestTypes.h"

#include "engine/reflection/TypeRegistry.h"

namespace engine::testing {

void RegisterTestTypes() {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.RegisterComponent<Probe>("Probe");
    registry.RegisterAsset<TestValue>("TestValue");
}

}  // namespace engine::testing
