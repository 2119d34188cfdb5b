/*
 * Adds the kit's types to one registry by handing it to each module's own function in turn.
 * Nothing is discovered automatically: a new module takes part only once its header is included
 * and its function is called here.
 */
#include "kit/KitTypes.h"

#include "kit/characters/CharactersTypes.h"
#include "kit/combat/CombatTypes.h"
#include "kit/events/EventsTypes.h"
#include "kit/logic/LogicTypes.h"
#include "kit/motion/MotionTypes.h"
#include "kit/persistence/PersistenceTypes.h"
#include "kit/state_machines/StateMachinesTypes.h"
#include "kit/timing/TimingTypes.h"
#include "kit/ui/UiTypes.h"
#include "kit/variables/VariablesTypes.h"

namespace QuorvelGameKit {

void RegisterKitTypes(engine::TypeRegistry& registry) {
    RegisterTimingTypes(registry);
    RegisterVariablesTypes(registry);
    RegisterPersistenceTypes(registry);
    RegisterUiKitTypes(registry);
    RegisterCharactersTypes(registry);
    RegisterEventsTypes(registry);
    RegisterLogicTypes(registry);
    RegisterMotionTypes(registry);
    RegisterCombatTypes(registry);
    RegisterStateMachinesTypes(registry);
}

}  // namespace QuorvelGameKit
