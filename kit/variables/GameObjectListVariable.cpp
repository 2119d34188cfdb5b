/*
 * Exposes the shared list of scene objects to reflection.
 */
#include "kit/variables/GameObjectListVariable.h"

namespace QuorvelGameKit {

void GameObjectListVariable::Reflect(engine::Reflector& r) { r.Field("Value", Value); }

}  // namespace QuorvelGameKit
