/*
 * Exposes the local variable's name and object setting to reflection.
 */
#include "kit/variables/GameObjectVariableLocal.h"

namespace QuorvelGameKit {

void GameObjectVariableLocal::Reflect(engine::Reflector& r) {
    r.Field("_Name", _Name);
    r.Field("_Object", _Object);
}

}  // namespace QuorvelGameKit
