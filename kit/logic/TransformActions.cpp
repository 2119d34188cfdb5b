#include "kit/logic/TransformActions.h"

namespace QuorvelGameKit {

void TransformActions::Reflect(engine::Reflector& /*r*/) {}

}  // namespace QuorvelGameKit
