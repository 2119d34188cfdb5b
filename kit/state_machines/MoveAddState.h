#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Reflector.h"
#include "kit/state_machines/State.h"
#include "kit/variables/FloatReference.h"
#include "kit/variables/GameObjectReference.h"
#include "kit/variables/Vector3Reference.h"

namespace QuorvelGameKit {

// On entry, moves Object by AddValue from where this state's own object stands, at Speed, over a
// Wait of its own, and switches the machine that entered it to NextState when the wait is over.
// The move runs to its end even if the machine leaves the state meanwhile.
class MoveAddState : public State {
public:
    GameObjectReference Object;  // the object moved
    Vector3Reference AddValue;   // the offset, read anew every frame of the move
    FloatReference Speed;        // units per second
    engine::Ref<State> NextState;
    engine::Vector3 _startPos;

    void OnStart(StateMachine* machine) override;

    void CollectWarnings(std::vector<std::string>& warnings) const override;
    void Reflect(engine::Reflector& r);

private:
    void MoveAlong(float tang);
};

}  // namespace QuorvelGameKit
