/*
 * Guards and small physics steps that the platformer states call from their updates. Reads turn an
 * unreadable reference into an empty result for the caller to test, and switches ignore an empty
 * target, so a partly configured state goes on running. The functions keep no state of their own:
 * what they change is the machine, body, transform or warning list passed in.
 */
#include "kit/state_machines/Platformer2DSupport.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "kit/state_machines/State.h"
#include "kit/state_machines/StateMachine.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit::platformer2d {

std::optional<float> Read(const FloatReference& reference) {
    if (!ReferenceChecks::CanRead(reference)) return std::nullopt;
    return reference.Value();
}

engine::Ref<engine::GameObject> Read(const GameObjectReference& reference) {
    if (!ReferenceChecks::CanRead(reference)) return {};
    return reference.Value();
}

// The caller runs on after this, so within one update the last call with a set target decides
// CurrentState.
void SwitchTo(StateMachine* machine, const engine::Ref<State>& target) {
    if (machine && target) machine->CurrentState = target;
}

bool GroundRayHits(const engine::Component& from, float distance, engine::LayerMask mask) {
    const engine::Vector3 origin = from.transform()->position();
    return engine::Physics2D::Raycast(engine::Vector2(origin.x, origin.y), engine::Vector2::down(), distance,
                                      mask.value);
}

void TurnCharacter(engine::Rigidbody2D& body, float horizontalInput) {
    // NaN has to leave here too: it fails the > 0 test below and would turn the character left.
    if (horizontalInput == 0.0f || std::isnan(horizontalInput)) return;
    engine::Transform* transform = body.transform();
    engine::Vector3 scale = transform->localScale();
    // The size is taken before the sign is applied, so repeated calls do not flip it back: a scale
    // of -2 becomes 2 with input 0.3 and stays -2 with input -1.
    scale.x = horizontalInput > 0.0f ? std::fabs(scale.x) : -std::fabs(scale.x);
    transform->localScale(scale);
}

void MoveHorizontally(engine::Rigidbody2D& body, float horizontalInput, float moveSpeed) {
    // Input 0.5 at move speed 6 gives 3 m/s sideways; the vertical part is written back so that a
    // rise or fall goes on.
    body.velocity(engine::Vector2(horizontalInput * moveSpeed, body.velocity().y));
}

void WarnFloat(const FloatReference& reference, std::string_view name, std::vector<std::string>& warnings) {
    ReferenceChecks::Warn(reference, name, warnings);
}

void WarnObject(const GameObjectReference& reference, std::string_view name, std::vector<std::string>& warnings) {
    ReferenceChecks::Warn(reference, name, true, warnings);
}

void WarnUnset(bool isSet, std::string_view name, std::vector<std::string>& warnings) {
    if (!isSet) warnings.push_back(fmt::format("{} is not set", name));
}

void WarnRay(float distance, engine::LayerMask mask, std::vector<std::string>& warnings) {
    // Written as a negation so that a NaN distance warns as well.
    if (!(distance > 0.0f)) warnings.push_back("RaycastDistance must be above 0: the ground ray never hits");
    if (mask.value == 0) warnings.push_back("Mask holds no layer: the ground ray never hits");
}

}  // namespace QuorvelGameKit::platformer2d
