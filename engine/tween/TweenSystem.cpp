/*
 * Moves objects by keeping a list of tween records and writing each one's value to its target's
 * transform once per frame. Start appends a record. Once its delay has run out, OnAfterUpdate
 * calls Begin to capture the start value and duration, then Apply, which turns elapsed time into
 * progress through ProgressAt and writes the result. Stopping and ending only set a flag and raise
 * stoppedCount_, so nothing leaves the list while it is being walked; one sweep after the pass
 * erases the flagged records. Completion names queued during the pass are sent after that sweep.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/tween/Easing.h"

namespace engine::tween {

namespace {

// A run counts as ended within this fraction of its duration (and at least this many seconds)
// of its end, so 50 frames of 0.02 s end a 1 s tween in the 50th, although 50 float steps of
// 0.02 add up to a hair less than 1.
constexpr double kEndTolerance = 1e-5;

// How far ahead orienttopath looks when no look time is given: just enough for a direction.
constexpr float kMinimumLookAhead = 1e-3f;

// Unclamped, so an ease that goes past 0 or 1 can overshoot the end points.
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return Vector3::LerpUnclamped(a, b, t); }

// Handles of the same slot and generation name the same object, dead or alive; cheaper than
// resolving both when a start scans every running tween.
bool SameObject(const Ref<GameObject>& a, const Ref<GameObject>& b) {
    return a.SlotIndex() == b.SlotIndex() && a.Generation() == b.Generation();
}

}  // namespace

uint64_t TweenSystem::Start(TweenRecord record) {
    // 0 can stand for "nothing started" because ids come from ++lastId_ and begin at 1.
    if (!record.target.IsLive()) return 0;
    for (TweenRecord& running : records_) {
        // A tween still waiting out its delay is replaced as well, since begun is not asked here.
        if (running.stopped || running.kind != record.kind || !SameObject(running.target, record.target)) continue;
        // A shake or punch cut short leaves its offset behind: its successor starts from the
        // undisturbed value, so the object still comes back to where it was.
        if (running.begun && running.hasBase) {
            // With a base of 5 and a last written value of 5.3, the new tween finds the object at
            // 5.3 but still knows that 5 is the place to return to.
            record.hasBase = true;
            record.base = running.base;
            record.written = running.written;
        }
        // The replaced record stays in the list until the next sweep, and its completion is never
        // queued because the pass skips stopped records.
        running.stopped = true;
        ++stoppedCount_;
    }
    record.createdFrame = Time::frameCount();
    record.id = ++lastId_;
    // The record is moved away here, so the id is returned from lastId_. Growing the list can move
    // the other records too: no reference into records_ may be kept across a Start.
    records_.push_back(std::move(record));
    return lastId_;
}

void TweenSystem::Stop(uint64_t id) {
    for (TweenRecord& record : records_) {
        // Skipping records already stopped keeps stoppedCount_ equal to the number of flagged
        // records.
        if (record.stopped || record.id != id) continue;
        record.stopped = true;
        ++stoppedCount_;
    }
}

uint64_t TweenSystem::IdOf(const GameObject& object, TweenKind kind) const {
    // Start leaves at most one unstopped tween of a kind on an object, so the first match is the
    // only one.
    for (const TweenRecord& record : records_)
        if (!record.stopped && record.kind == kind && record.target.IsLive() && record.target.Get() == &object)
            return record.id;
    return 0;
}

void TweenSystem::Stop(const GameObject& object) {
    for (TweenRecord& record : records_) {
        if (record.stopped || record.target.Get() != &object) continue;
        record.stopped = true;
        ++stoppedCount_;
    }
}

void TweenSystem::Stop(const GameObject& object, TweenKind kind) {
    for (TweenRecord& record : records_) {
        if (record.stopped || record.kind != kind || record.target.Get() != &object) continue;
        record.stopped = true;
        ++stoppedCount_;
    }
}

std::size_t TweenSystem::Count(const GameObject* object) const {
    return static_cast<std::size_t>(std::count_if(records_.begin(), records_.end(), [object](const TweenRecord& r) {
        // Records flagged but not yet swept are left out, so the count is right immediately after
        // a Stop.
        return !r.stopped && r.target.IsLive() && (!object || r.target.Get() == object);
    }));
}

std::size_t TweenSystem::Count(const GameObject& object, TweenKind kind) const {
    return static_cast<std::size_t>(std::count_if(
        records_.begin(), records_.end(),
        [&object, kind](const TweenRecord& r) { return !r.stopped && r.kind == kind && r.target.Get() == &object; }));
}

TweenSystem::Progress TweenSystem::ProgressAt(double elapsed, float duration, LoopType loop) {
    Progress progress;
    // Without a duration there is nothing to divide by: the tween shows its end value once and
    // ends, even when it is set to loop.
    if (duration <= 0.0f) {
        progress.value = 1.0f;
        progress.ended = true;
        return progress;
    }
    const double runs = elapsed / duration;
    // The tolerance is measured in runs, not seconds. A 0.1 s tween gets 1e-4 runs, which is 1e-5
    // s; a 10 s tween gets 1e-5 runs, which is 1e-4 s.
    const double tolerance = kEndTolerance * std::max(1.0, 1.0 / duration);
    if (loop == LoopType::none) {
        if (runs >= 1.0 - tolerance) {
            progress.value = 1.0f;
            progress.ended = true;
        } else {
            progress.value = static_cast<float>(runs);
        }
        return progress;
    }
    // Loops look at the nearest run boundary. Requiring at least 1 keeps the very start of the
    // first run from being taken for an end.
    const double whole = std::round(runs);
    if (whole >= 1.0 && std::fabs(runs - whole) <= tolerance) {
        // Exactly at the end of a run: show that end, the target or (ping-pong coming back) the start.
        const bool back = loop == LoopType::pingPong && static_cast<long long>(whole) % 2 == 0;
        // For a 2 s ping-pong, 2 s is boundary 1 and shows the target, while 4 s is boundary 2 and
        // shows the start. ended stays false, so a loop with a duration goes on until it is
        // stopped, replaced or dropped.
        progress.value = back ? 0.0f : 1.0f;
        progress.backwards = back;
        return progress;
    }
    const double run = std::floor(runs);
    const float within = static_cast<float>(runs - run);
    // Odd runs of a ping-pong go back. With a 2 s duration, 2.5 s is 1.25 runs: run 1, a quarter
    // of the way in, so the value is 0.75.
    progress.backwards = loop == LoopType::pingPong && static_cast<long long>(run) % 2 == 1;
    progress.value = progress.backwards ? 1.0f - within : within;
    return progress;
}

void TweenSystem::OnAfterUpdate() {
    const float deltaTime = Time::deltaTime();
    const int32_t frame = Time::frameCount();
    for (std::size_t i = 0; i < records_.size(); ++i) {
        TweenRecord& record = records_[i];
        if (record.stopped) continue;
        GameObject* object = record.target.Get();
        // This comes before the created-frame and delay checks, so a waiting tween is dropped too,
        // and without a completion call.
        if (!object || !object->activeInHierarchy()) {
            record.stopped = true;
            ++stoppedCount_;
            continue;
        }
        if (record.createdFrame == frame) continue;
        float step = deltaTime;
        if (!record.begun) {
            // With a delay of 0.05 s and frames of 0.02 s, two frames leave 0.01 s. The third uses
            // that up and gives its other 0.01 s to the tween, so delayed tweens don't lose part
            // of a frame.
            if (record.delay - step > static_cast<float>(kEndTolerance)) {
                record.delay -= step;
                continue;
            }
            // What is left of the frame after the delay; a rounding crumb of it is none.
            step = step - record.delay > static_cast<float>(kEndTolerance) ? step - record.delay : 0.0f;
            record.delay = 0.0f;
            // Start values are read only now, so changes made to the object during the delay are
            // respected.
            Begin(record, *object);
        }
        record.elapsed += step;
        if (Apply(record, *object)) {
            record.stopped = true;
            ++stoppedCount_;
            // The name can be moved out because this record is erased in the sweep below.
            if (!record.onComplete.empty())
                completions_.push_back(Completion{record.onCompleteTarget, std::move(record.onComplete)});
        }
    }
    if (stoppedCount_ > 0) {
        // The sweep also takes records stopped between passes. The rest keep their order, so when
        // a MoveTo and a MoveBy drive one object, the one started later writes last.
        std::erase_if(records_, [](const TweenRecord& record) { return record.stopped; });
        stoppedCount_ = 0;
    }
    // After the pass, so a called method may start or stop tweens without disturbing it.
    for (Completion& completion : completions_) Deliver(completion);
    completions_.clear();
}

void TweenSystem::Deliver(Completion& completion) {
    // Resolved at delivery, because an earlier completion in the same batch may have destroyed the
    // receiver.
    GameObject* receiver = completion.target.Get();
    // Like any message, a completion reaches only live, active objects.
    if (!receiver || !receiver->activeInHierarchy()) return;
    if (!TypeRegistry::SendMessage(*receiver, completion.method))
        Log::Warning("tween completion: no component on '{}' has a method '{}'", receiver->name(), completion.method);
}

// Runs once per record, guarded by begun: a second call would insert the start point into the path
// again and capture a start value already in motion.
void TweenSystem::Begin(TweenRecord& record, GameObject& object) {
    record.begun = true;
    Transform& transform = *object.transform();
    float distance = 0.0f;
    switch (record.kind) {
        case TweenKind::MoveTo:
            record.from = transform.position();
            if (record.followsPath) {
                std::vector<Vector3>& points = record.pathPoints;
                // Putting the current position first makes the object travel to the first given
                // point instead of jumping there.
                if (record.moveToPath) points.insert(points.begin(), record.from);
                record.path.Build(points);
                record.to = points.back();
                distance = record.path.length();
            } else {
                record.to = record.value;
                distance = Vector3::Distance(record.from, record.to);
            }
            break;
        case TweenKind::MoveBy: {
            record.from = transform.position();
            // A Self offset is turned by the rotation the object has now. Facing half a turn about
            // y, (0, 0, 2) becomes (0, 0, -2); turning later does not bend the move.
            const Vector3 offset = record.space == Space::World ? record.value : transform.rotation() * record.value;
            record.to = record.from + offset;
            distance = offset.magnitude();
            break;
        }
        case TweenKind::ScaleTo:
            record.from = transform.localScale();
            record.to = record.value;
            distance = Vector3::Distance(record.from, record.to);
            break;
        case TweenKind::ShakePosition:
        case TweenKind::PunchScale: {
            const Vector3 current =
                record.kind == TweenKind::ShakePosition ? transform.position() : transform.localScale();
            if (record.hasBase) {
                // Adds whatever others moved since the predecessor's last write: base 5, written
                // 5.3 and current 6.3 give a base of 6.
                record.base += current - record.written;
            } else {
                record.hasBase = true;
                record.base = current;
            }
            // Apply follows in the same frame and compares against this value, so it finds no
            // outside movement on its first call.
            record.written = current;
            break;
        }
    }
    // A distance of 6 at speed 3 takes 2 s. A move that is already at its destination gets
    // duration 0, which ProgressAt ends at once.
    record.duration = record.speed > 0.0f ? distance / record.speed : record.time;
}

bool TweenSystem::Apply(TweenRecord& record, GameObject& object) {
    Transform& transform = *object.transform();
    const Progress progress = ProgressAt(record.elapsed, record.duration, record.loop);
    switch (record.kind) {
        case TweenKind::MoveTo:
        case TweenKind::MoveBy: {
            // Shared by the position itself and the look-ahead point, so both follow the same ease
            // and path.
            auto positionAt = [&record](float runProgress) {
                const float eased = Easing::Evaluate(record.ease, runProgress);
                if (record.followsPath) return record.path.Evaluate(eased);
                // Returns the target itself, since interpolating at 1 may miss it by a rounding
                // error.
                if (eased == 1.0f) return record.to;
                return Lerp(record.from, record.to, eased);
            };
            const Vector3 position = positionAt(progress.value);
            transform.position(position);
            if (record.orientToPath && record.duration > 0.0f) {
                // Look time becomes a fraction of the run: 0.2 s in a 2 s tween looks 0.1 ahead.
                const float ahead = std::max(record.lookTime / record.duration, kMinimumLookAhead);
                const float lookProgress =
                    std::clamp(progress.value + (progress.backwards ? -ahead : ahead), 0.0f, 1.0f);
                const Vector3 direction = positionAt(lookProgress) - position;
                // At the end of a run the clamped look-ahead point is the position itself. The
                // direction is then zero, and the object keeps its last rotation.
                if (direction.sqrMagnitude() > 1e-12f) transform.rotation(Quaternion::LookRotation(direction));
            }
            break;
        }
        case TweenKind::ScaleTo: {
            const float eased = Easing::Evaluate(record.ease, progress.value);
            transform.localScale(eased == 1.0f ? record.to
                                               : (eased == 0.0f ? record.from : Lerp(record.from, record.to, eased)));
            break;
        }
        case TweenKind::ShakePosition: {
            // Movement by others since the last write goes into the base: base 2, written 2.4 and
            // a position of 3.4 give 3.
            record.base += transform.position() - record.written;
            Vector3 position = record.base;
            if (!progress.ended) {
                // The shake fades out over its run.
                const float fade = 1.0f - progress.value;
                const Vector3& amount = record.value;
                // An amount of 0.5 on an axis allows at most 0.125 either way at progress 0.75.
                // The ending frame skips this and writes the plain base.
                position += Vector3(Random::Range(-amount.x, amount.x), Random::Range(-amount.y, amount.y),
                                    Random::Range(-amount.z, amount.z)) *
                            fade;
            }
            transform.position(position);
            // Read back rather than copied: a difference between the position set and the one
            // reported would count as outside movement next frame and make the base drift.
            record.written = transform.position();
            break;
        }
        case TweenKind::PunchScale: {
            record.base += transform.localScale() - record.written;
            // The wave is forced to 0 at the end, so the last write is the base scale exactly.
            const float wave = progress.ended ? 0.0f : Easing::PunchWave(progress.value);
            const Vector3 scale = wave == 0.0f ? record.base : record.base + record.value * wave;
            transform.localScale(scale);
            record.written = scale;
            break;
        }
    }
    return progress.ended;
}

}  // namespace engine::tween
