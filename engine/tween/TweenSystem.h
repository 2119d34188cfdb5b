#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/tween/TweenKind.h"
#include "engine/tween/TweenRecord.h"

namespace engine::tween {

// The running tweens of one world, advanced between Update and LateUpdate with the frame's
// scaled time. A tween first advances in the frame after the one it was started in, and its
// last frame writes the exact end value. A tween whose object is destroyed or inactive when
// the tweens advance is dropped. Completion calls go out after every tween has advanced, so a
// called method may start or stop tweens freely.
class TweenSystem final : public WorldSystem {
public:
    // Replaces any running tween of the same kind on the same object. Answers the new tween's
    // id (never 0), or 0 when its object is gone and nothing started.
    uint64_t Start(TweenRecord record);
    void Stop(const GameObject& object);
    void Stop(const GameObject& object, TweenKind kind);
    // Stops one tween by its id, so an owner stops its own tween and never another's of the
    // same kind that replaced it; an id that ended or was replaced stops nothing.
    void Stop(uint64_t id);
    // The id of the running (or waiting) tween of `kind` on `object`, 0 when there is none.
    uint64_t IdOf(const GameObject& object, TweenKind kind) const;
    // Running (or waiting) tweens on `object`; all of them with nullptr.
    std::size_t Count(const GameObject* object = nullptr) const;
    std::size_t Count(const GameObject& object, TweenKind kind) const;

    void OnAfterUpdate() override;

    // Progress within the tween's current run, looping applied, and whether it has ended: with
    // `elapsed` within a hair of a run's end, exactly 1 (or 0 when a ping-pong is back at its
    // start).
    struct Progress {
        float value = 0.0f;
        bool ended = false;
        bool backwards = false;
    };
    static Progress ProgressAt(double elapsed, float duration, LoopType loop);

private:
    struct Completion {
        Ref<GameObject> target;
        std::string method;
    };

    void Begin(TweenRecord& record, GameObject& object);
    // Writes the tween's value for its progress; true when it has finished.
    bool Apply(TweenRecord& record, GameObject& object);
    void Deliver(Completion& completion);

    std::vector<TweenRecord> records_;
    std::vector<Completion> completions_;
    std::size_t stoppedCount_ = 0;
    uint64_t lastId_ = 0;
};

}  // namespace engine::tween
