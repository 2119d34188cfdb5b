#pragma once

#include <memory>

#include "engine/core/Action.h"
#include "engine/core/Behaviour.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"

namespace QuorvelGameKit {

// A self-destroying timer: calls OnWaitAction every frame until _maxTime has elapsed, then in
// the following frame OnTimeOutAction and OnTimeOutEvent, and destroys its own scene object
// with everything on it. Made by Wait, or placed in a scene with an editor-wired time-out.
class WaitTimer : public engine::Behaviour {
public:
    engine::Action<> OnTimeOutAction;
    engine::Event<> OnTimeOutEvent;
    engine::Action<> OnWaitAction;
    float _currentTime = 0.0f;
    float _maxTime = 0.0f;

    // What a timer leaves to the Wait handles that outlive it: its last times.
    struct Remains {
        float currentTime = 0.0f;
        float maxTime = 0.0f;
    };

    void Reflect(engine::Reflector& r);

    void Update() override;
    void OnDestroy() override;

    // The timer fills `remains` when it goes, however it goes (time-out, scene load, world end).
    void LeaveRemainsIn(const std::shared_ptr<Remains>& remains) { remains_ = remains; }

private:
    void TimeOut();

    std::weak_ptr<Remains> remains_;
};

}  // namespace QuorvelGameKit
