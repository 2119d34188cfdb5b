/*
 * Registers this module's components with the engine's type registry in a single call. A new
 * component needs its header included above, since the template call names the class, and a line
 * of its own in the function.
 */
#include "kit/logic/LogicTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "kit/logic/ActiveAllChilds.h"
#include "kit/logic/ActiveAllChildsOverTime.h"
#include "kit/logic/ActiveChildIfBool.h"
#include "kit/logic/ActivePercentage.h"
#include "kit/logic/ActiveRandomChild.h"
#include "kit/logic/ActiveSelectedChild.h"
#include "kit/logic/ActiveSelectedChildFromList.h"
#include "kit/logic/Blink.h"
#include "kit/logic/BoolOperator.h"
#include "kit/logic/DisableOnTimeout.h"
#include "kit/logic/FPSCounter.h"
#include "kit/logic/FloatAdd.h"
#include "kit/logic/FloatMinus.h"
#include "kit/logic/FloatOperator.h"
#include "kit/logic/ForLoop.h"
#include "kit/logic/IfFloatChange.h"
#include "kit/logic/IfStringChange.h"
#include "kit/logic/IntOperator.h"
#include "kit/logic/Log.h"
#include "kit/logic/Timer.h"
#include "kit/logic/TransformActions.h"
#include "kit/logic/global/FPSCounter.h"

namespace QuorvelGameKit {

// GlobalAction is a helper for code, not a component, and is not registered.
void RegisterLogicTypes(engine::TypeRegistry& registry) {
    registry.RegisterComponent<FloatAdd>();
    registry.RegisterComponent<FloatMinus>();
    registry.RegisterComponent<FloatOperator>();
    registry.RegisterComponent<IntOperator>();
    registry.RegisterComponent<BoolOperator>();
    // The two watchers start differently: the float one compares with 0 at first, so a first value
    // of 0 raises nothing, while the text one has seen nothing yet and raises for its first text.
    registry.RegisterComponent<IfFloatChange>();
    registry.RegisterComponent<IfStringChange>();
    registry.RegisterComponent<ForLoop>();
    registry.RegisterComponent<Timer>();
    registry.RegisterComponent<DisableOnTimeout>();
    registry.RegisterComponent<Log>();
    // Two classes share the name FPSCounter: the kit's keeps it, the top-level one is told apart.
    registry.RegisterComponent<FPSCounter>();
    // The leading :: is needed: inside this namespace a plain FPSCounter means the kit's class,
    // and the line would register that one again.
    registry.RegisterComponent<::FPSCounter>("GlobalFPSCounter");
    registry.RegisterComponent<TransformActions>();
    registry.RegisterComponent<ActiveAllChilds>();
    registry.RegisterComponent<ActiveAllChildsOverTime>();
    registry.RegisterComponent<ActiveChildIfBool>();
    registry.RegisterComponent<ActivePercentage>();
    registry.RegisterComponent<ActiveRandomChild>();
    // ActiveSelectedChildFromList borrows SaturatingAdd from ActiveSelectedChild, so a change to
    // that sum affects both.
    registry.RegisterComponent<ActiveSelectedChild>();
    registry.RegisterComponent<ActiveSelectedChildFromList>();
    registry.RegisterComponent<Blink>();
}

}  // namespace QuorvelGameKit
