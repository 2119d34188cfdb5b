/*
 * Hands the engine's type registry the component types of the state machine kit, one template call
 * for each concrete type, and keeps no state of its own. A type derived from State gets its own
 * line beside the base. Adding a component takes two edits here: the include that defines the type
 * and a line in the function.
 */
#include "kit/state_machines/StateMachinesTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "kit/state_machines/AiForceJump2DState.h"
#include "kit/state_machines/AxisInputState.h"
#include "kit/state_machines/ButtonInputState.h"
#include "kit/state_machines/ExampleSimpleStateMachine.h"
#include "kit/state_machines/FollowObject2DState.h"
#include "kit/state_machines/LegacyState.h"
#include "kit/state_machines/LegacyStateMachine.h"
#include "kit/state_machines/MoveAddState.h"
#include "kit/state_machines/MoveTowardState.h"
#include "kit/state_machines/PlatformerFall2DState.h"
#include "kit/state_machines/PlatformerIdle2DState.h"
#include "kit/state_machines/PlatformerJump2DState.h"
#include "kit/state_machines/PlatformerRun2DState.h"
#include "kit/state_machines/PlatformerTryIdle2DState.h"
#include "kit/state_machines/PlatformerTryJump2DState.h"
#include "kit/state_machines/PlatformerTryMovement2DState.h"
#include "kit/state_machines/Raycast2DState.h"
#include "kit/state_machines/RotateState.h"
#include "kit/state_machines/State.h"
#include "kit/state_machines/StateMachine.h"
#include "kit/state_machines/WaitState.h"
#include "kit/state_machines/WiredEventState.h"

namespace QuorvelGameKit {

// The simple machine's SimpleStateMachine<T> and SimpleState<T> are code, not components.
void RegisterStateMachinesTypes(engine::TypeRegistry& registry) {
    // Registered as a component itself, unlike the simple machine's templates.
    registry.RegisterComponent<ExampleSimpleStateMachine>();
    // State is concrete and usable as it stands: alone, it just forwards each call to its
    // ParallelState.
    registry.RegisterComponent<State>();
    registry.RegisterComponent<StateMachine>();
    registry.RegisterComponent<AxisInputState>();
    registry.RegisterComponent<ButtonInputState>();
    registry.RegisterComponent<MoveAddState>();
    registry.RegisterComponent<MoveTowardState>();
    registry.RegisterComponent<RotateState>();
    registry.RegisterComponent<WiredEventState>();
    registry.RegisterComponent<WaitState>();
    // The Legacy pair are types separate from State and StateMachine, so they need their own
    // lines.
    registry.RegisterComponent<LegacyState>();
    registry.RegisterComponent<LegacyStateMachine>();
    // Holds the Hit result that the idle and run states, registered next, refer to through
    // GroundCheckState.
    registry.RegisterComponent<Raycast2DState>();
    registry.RegisterComponent<PlatformerIdle2DState>();
    registry.RegisterComponent<PlatformerRun2DState>();
    registry.RegisterComponent<PlatformerJump2DState>();
    registry.RegisterComponent<PlatformerFall2DState>();
    registry.RegisterComponent<PlatformerTryIdle2DState>();
    registry.RegisterComponent<PlatformerTryMovement2DState>();
    registry.RegisterComponent<PlatformerTryJump2DState>();
    registry.RegisterComponent<AiForceJump2DState>();
    registry.RegisterComponent<FollowObject2DState>();
}

}  // namespace QuorvelGameKit
