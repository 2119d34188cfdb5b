#include "kit/motion/MotionTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "kit/motion/ITweenLookUpdate.h"
#include "kit/motion/ITweenMoveBy.h"
#include "kit/motion/ITweenMoveTo.h"
#include "kit/motion/LocalPositionAnimation.h"
#include "kit/motion/LocalRotationAnimation.h"
#include "kit/motion/LocalScaleSquashAndStretchAnimation.h"
#include "kit/motion/ObjectAppearScaleEffect.h"
#include "kit/motion/ObjectAppearScaleEffectOffset.h"
#include "kit/motion/Path.h"
#include "kit/motion/iTweenShakePosition.h"

namespace QuorvelGameKit {

void RegisterMotionTypes(engine::TypeRegistry& registry) {
    registry.RegisterComponent<LocalPositionAnimation>();
    registry.RegisterComponent<LocalRotationAnimation>();
    registry.RegisterComponent<LocalScaleSquashAndStretchAnimation>();
    registry.RegisterComponent<ObjectAppearScaleEffect>();
    registry.RegisterComponent<ObjectAppearScaleEffectOffset>();
    registry.RegisterComponent<Path>();
    registry.RegisterComponent<ITweenMoveTo>();
    registry.RegisterComponent<ITweenMoveBy>();
    registry.RegisterComponent<ITweenLookUpdate>();
    registry.RegisterComponent<iTweenShakePosition>();
}

}  // namespace QuorvelGameKit
