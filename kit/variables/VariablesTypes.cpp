/*
 * Makes the variable types known to a type registry, so that code working from the registry, such
 * as the content schemas, can include them. A new variable type needs its header and a line here.
 */
#include "kit/variables/VariablesTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "kit/variables/AudioVariable.h"
#include "kit/variables/BoolVariable.h"
#include "kit/variables/FloatListVariable.h"
#include "kit/variables/FloatVariable.h"
#include "kit/variables/GameObjectListVariable.h"
#include "kit/variables/GameObjectVariable.h"
#include "kit/variables/GameObjectVariableLocal.h"
#include "kit/variables/IntVariable.h"
#include "kit/variables/StringVariable.h"
#include "kit/variables/TransformVariable.h"
#include "kit/variables/Vector3Variable.h"

namespace QuorvelGameKit {

void RegisterVariablesTypes(engine::TypeRegistry& registry) {
    registry.RegisterAsset<FloatVariable>();
    registry.RegisterAsset<FloatListVariable>();
    registry.RegisterAsset<IntVariable>();
    registry.RegisterAsset<StringVariable>();
    registry.RegisterAsset<BoolVariable>();
    registry.RegisterAsset<GameObjectVariable>();
    registry.RegisterAsset<GameObjectListVariable>();
    registry.RegisterAsset<Vector3Variable>();
    registry.RegisterAsset<TransformVariable>();
    // Registered as a component, unlike its neighbours: it is a variable local to a scene object
    // and not a shared asset.
    registry.RegisterComponent<GameObjectVariableLocal>();
    registry.RegisterAsset<AudioVariable>();
}

}  // namespace QuorvelGameKit
