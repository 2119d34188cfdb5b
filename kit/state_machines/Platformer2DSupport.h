#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "kit/variables/FloatReference.h"
#include "kit/variables/GameObjectReference.h"

namespace engine {
class Rigidbody2D;
}

namespace QuorvelGameKit {

class State;
class StateMachine;

// What the platformer states share: reads of their shared values that answer "nothing" where a
// reference's source is not set, so that a state with a gap in its configuration skips the work
// that needs the value instead of stopping on a dead handle; the switch, the ground ray, the
// turn and the horizontal move; and the configuration warnings for all of these.
namespace platformer2d {

// The value, or nothing when the reference reads a shared variable (or an operand's) that is not
// set.
std::optional<float> Read(const FloatReference& reference);
// The scene object, or an empty handle when there is none or the reference's variable is not set.
engine::Ref<engine::GameObject> Read(const GameObjectReference& reference);

// Writes `target` into the machine's CurrentState; an empty target changes nothing.
void SwitchTo(StateMachine* machine, const engine::Ref<State>& target);

// The downward ray from the position (x, y) of `from`'s object, `distance` long, against `mask`.
bool GroundRayHits(const engine::Component& from, float distance, engine::LayerMask mask);

// Faces the body's object right for a positive input and left for a negative one, by the sign of
// its local X scale; its size and its Y and Z scale stay. At 0 nothing changes.
void TurnCharacter(engine::Rigidbody2D& body, float horizontalInput);

// velocity = (horizontal input x move speed, current vertical velocity).
void MoveHorizontally(engine::Rigidbody2D& body, float horizontalInput, float moveSpeed);

// One warning line each, starting with the field's name.
void WarnFloat(const FloatReference& reference, std::string_view name, std::vector<std::string>& warnings);
void WarnObject(const GameObjectReference& reference, std::string_view name, std::vector<std::string>& warnings);
void WarnUnset(bool isSet, std::string_view name, std::vector<std::string>& warnings);
void WarnRay(float distance, engine::LayerMask mask, std::vector<std::string>& warnings);

}  // namespace platformer2d

}  // namespace QuorvelGameKit
