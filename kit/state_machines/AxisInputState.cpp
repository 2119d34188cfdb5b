/*
 * Eases a float setting toward an input axis by a fraction of the remaining gap each frame, so it
 * changes quickly at first and more slowly as it gets near. A setting that cannot be read or
 * written skips the step for that frame and leaves the value as it was.
 */
#include "kit/state_machines/AxisInputState.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

void AxisInputState::Reflect(engine::Reflector& r) {
    State::Reflect(r);
    r.Field("InputName", InputName);
    r.Field("Value", Value);
    r.Field("Sensitive", Sensitive);
    r.Field("Gravity", Gravity);
    r.Field("ResetValueWhenExit", ResetValueWhenExit);
}

// Value is read once per frame, so a computed source gives one number to move from.
State* AxisInputState::OnStateUpdate(StateMachine* machine) {
    if (!InputName.empty() && ReferenceChecks::CanRead(Value) && ReferenceChecks::CanWrite(Value)) {
        const float axis = engine::Input::GetAxis(InputName);
        // The rate depends on the axis alone, not on whether the value is rising or falling: going
        // from 1 to an axis of 0.5 still uses Sensitive.
        const FloatReference& rate = axis != 0.0f ? Sensitive : Gravity;
        if (ReferenceChecks::CanRead(rate)) {
            const float value = Value.Value();
            // At 5 per second a 0.02 s frame gives t = 0.1, so a value of 0 with the axis at 1
            // becomes 0.1, then 0.19. The clamp keeps a long frame from overshooting: 0.5 s would
            // give 2.5, and is held to 1, which lands on the axis.
            const float t = engine::Mathf::Clamp01(engine::Time::deltaTime() * rate.Value());
            Value.Value(value + (axis - value) * t);
        }
    }
    return State::OnStateUpdate(machine);
}

// The reset comes before the base exit, which therefore runs with the value already at 0.
void AxisInputState::OnExit(StateMachine* machine) {
    if (ResetValueWhenExit && ReferenceChecks::CanWrite(Value)) Value.Value(0.0f);
    State::OnExit(machine);
}

void AxisInputState::CollectWarnings(std::vector<std::string>& warnings) const {
    if (InputName.empty()) warnings.push_back("InputName is empty: the state reads no axis");
    ReferenceChecks::Warn(Value, "Value", warnings);
    ReferenceChecks::Warn(Sensitive, "Sensitive", warnings);
    ReferenceChecks::Warn(Gravity, "Gravity", warnings);
}

}  // namespace QuorvelGameKit
