#include "kit/state_machines/MoveAddState.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "kit/state_machines/StateMachine.h"
#include "kit/timing/Wait.h"
#include "kit/variables/ReferenceChecks.h"

namespace QuorvelGameKit {

void MoveAddState::Reflect(engine::Reflector& r) {
    State::Reflect(r);
    r.Field("Object", Object);
    r.Field("AddValue", AddValue);
    r.Field("Speed", Speed);
    r.Field("NextState", NextState);
    r.Field("_startPos", _startPos);
}

namespace {

// The time to cover `length` at `speed`: a positive length at no speed takes for ever.
float Duration(float length, float speed) {
    if (speed != 0.0f) return length / speed;
    return length > 0.0f ? std::numeric_limits<float>::infinity() : 0.0f;
}

}  // namespace

// The wait's callbacks hold handles, not pointers: the state, its object or the machine may be
// gone before the wait is over, and then the callback does nothing.
void MoveAddState::OnStart(StateMachine* machine) {
    _startPos = transform()->position();
    if (ReferenceChecks::CanRead(AddValue) && ReferenceChecks::CanRead(Speed)) {
        Wait wait(Duration(AddValue.Value().magnitude(), Speed.Value()));
        const engine::Ref<MoveAddState> self(this);
        wait.OnWaitAction() += [self, wait] {
            if (MoveAddState* state = self.Get()) state->MoveAlong(wait.Tang());
        };
        wait.OnTimeOutAction() += [self, owner = engine::Ref<StateMachine>(machine)] {
            MoveAddState* state = self.Get();
            StateMachine* switched = owner.Get();
            if (state && switched) switched->CurrentState = state->NextState;
        };
    }
    State::OnStart(machine);
}

void MoveAddState::MoveAlong(float tang) {
    if (!ReferenceChecks::CanRead(Object) || !ReferenceChecks::CanRead(AddValue)) return;
    if (engine::GameObject* moved = Object.Value().Get())
        moved->transform()->position(_startPos + AddValue.Value() * tang);
}

void MoveAddState::CollectWarnings(std::vector<std::string>& warnings) const {
    ReferenceChecks::Warn(Object, "Object", true, warnings);
    ReferenceChecks::Warn(AddValue, "AddValue", warnings);
    ReferenceChecks::Warn(Speed, "Speed", warnings);
    if (!NextState) warnings.push_back("NextState is not set: the machine is left with no state when the move ends");
}

}  // namespace QuorvelGameKit
