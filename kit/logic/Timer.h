#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"
#include "kit/variables/FloatReference.h"

namespace QuorvelGameKit {

// Counts a run of _duration seconds. While running, each frame either ends the run (once the
// elapsed time _tang has reached _duration: EndCallBack, and with Repeat a new run of the same
// duration) or raises StartCallBack when _tang is exactly 0 and adds the frame time, clamped to
// [0, _duration]. So StartCallBack comes in the first frame of a run (and in every frame of it
// while the frame time is 0), and EndCallBack in the frame after the time has run out. A run of
// NaN seconds never ends.
class Timer : public engine::Behaviour {
public:
    bool _StartOnEnable = false;
    FloatReference _Time;
    bool Repeat = false;
    float _tang = 0.0f;  // seconds elapsed in this run
    bool _start = false;
    float _duration = 0.0f;  // seconds
    engine::Event<> StartCallBack;
    engine::Event<> EndCallBack;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    // With _StartOnEnable, starts a run of _Time seconds (none when _Time cannot be read).
    void OnEnable() override;
    void Update() override;
    // Starts a run of `_time` seconds from 0, also over a running one.
    void _StartTimer(float _time);
};

}  // namespace QuorvelGameKit
