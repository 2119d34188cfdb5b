/*
 * Hands the motion components to the type registry, one RegisterComponent call for each type. The
 * component headers are included here and not in MotionTypes.h, so a caller of the registration
 * does not depend on them. A new motion component needs both its include and its line below.
 */
#include "kit/motion/MotionTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "kit/motion/FollowObject.h"
#include "kit/motion/FollowObject2DVelocity.h"
#include "kit/motion/ITweenLookUpdate.h"
#include "kit/motion/ITweenMoveBy.h"
#include "kit/motion/ITweenMoveTo.h"
#include "kit/motion/LocalPositionAnimation.h"
#include "kit/motion/LocalRotationAnimation.h"
#include "kit/motion/LocalScaleSquashAndStretchAnimation.h"
#include "kit/motion/LookTowards.h"
#include "kit/motion/LookUpdate.h"
#include "kit/motion/MoveGlobal.h"
#include "kit/motion/MoveLocal.h"
#include "kit/motion/MoveTowards.h"
#include "kit/motion/ObjectAppearScaleEffect.h"
#include "kit/motion/ObjectAppearScaleEffectOffset.h"
#include "kit/motion/Path.h"
#include "kit/motion/ResetPositionOnEnable.h"
#include "kit/motion/Rotate.h"
#include "kit/motion/SetNormalUp.h"
#include "kit/motion/SetPosition.h"
#include "kit/motion/SetPositionVector3.h"
#include "kit/motion/VelocityMove.h"
#include "kit/motion/iTweenShakePosition.h"

namespace QuorvelGameKit {

// Call this before anything looks these types up in `registry`.
void RegisterMotionTypes(engine::TypeRegistry& registry) {
    registry.RegisterComponent<LocalPositionAnimation>();
    registry.RegisterComponent<LocalRotationAnimation>();
    registry.RegisterComponent<LocalScaleSquashAndStretchAnimation>();
    // The offset effect calls static functions of ObjectAppearScaleEffect, but neither component
    // needs the other on its object.
    registry.RegisterComponent<ObjectAppearScaleEffect>();
    registry.RegisterComponent<ObjectAppearScaleEffectOffset>();
    registry.RegisterComponent<Path>();
    registry.RegisterComponent<ITweenMoveTo>();
    registry.RegisterComponent<ITweenMoveBy>();
    registry.RegisterComponent<ITweenLookUpdate>();
    registry.RegisterComponent<iTweenShakePosition>();
    registry.RegisterComponent<MoveTowards>();
    // LookTowards stops at its first arrival until it is enabled again, while LookUpdate, further
    // down, has no finished state.
    registry.RegisterComponent<LookTowards>();
    registry.RegisterComponent<FollowObject>();
    registry.RegisterComponent<FollowObject2DVelocity>();
    // MoveGlobal reads one vector in world space; MoveLocal reads three separate numbers along the
    // object's own axes.
    registry.RegisterComponent<MoveGlobal>();
    registry.RegisterComponent<MoveLocal>();
    registry.RegisterComponent<Rotate>();
    registry.RegisterComponent<LookUpdate>();
    registry.RegisterComponent<SetPosition>();
    registry.RegisterComponent<SetPositionVector3>();
    registry.RegisterComponent<SetNormalUp>();
    registry.RegisterComponent<ResetPositionOnEnable>();
    registry.RegisterComponent<VelocityMove>();
}

}  // namespace QuorvelGameKit
