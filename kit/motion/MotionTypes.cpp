#include "kit/motion/MotionTypes.h"

#include "engine/reflection/TypeRegistry.h"

namespace QuorvelGameKit {

void RegisterMotionTypes(engine::TypeRegistry& /*registry*/) {}

}  // namespace QuorvelGameKit
