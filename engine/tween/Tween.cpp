/*
 * Turns argument tables into tweens on a scene object's transform. Each timed operation checks its
 * object, fills a fresh record with defaults, lets an ArgumentReader overwrite the fields whose
 * keys are present, and hands the record to the world's TweenSystem only if no fault was
 * collected. LookUpdate uses the same reader but turns the transform at once and leaves no record
 * behind. The overloads with plain parameters build a table and call the table form, so both go
 * through one set of checks.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/TweenRecord.h"
#include "engine/tween/TweenSystem.h"

namespace engine::tween {

namespace {

using Kind = TweenValue::Kind;

// Reads one operation's table, collecting every fault, so a bad table is reported whole.
class ArgumentReader {
public:
    // Keeps the pointer and the reference it is given, so the operation name and the table must
    // outlive the reader; each operation here passes a literal and keeps its reader local to the
    // call.
    ArgumentReader(const char* operation, const TweenArgs& args) : operation_(operation), args_(args) {}

    const TweenValue* Find(std::string_view key) const { return args_.Find(key); }

    // An absent key is a fault only through here. The typed readers return silently on one and
    // leave `out` as it was, which is how a record keeps its defaults, so a required key needs
    // both calls.
    void Require(std::string_view key) {
        if (!args_.Contains(key)) faults_.push_back(fmt::format("\"{}\" is missing", key));
    }

    void Number(std::string_view key, float& out) {
        const TweenValue* value = args_.Find(key);
        if (!value) return;
        float number;
        // Integers are taken as well, so a table can say 2 for 2.0f.
        if (const float* f = value->As<float>())
            number = *f;
        else if (const int32_t* i = value->As<int32_t>())
            number = static_cast<float>(*i);
        else
            return WrongKind(key, "a number", *value);
        // A NaN would slip through the std::max clamps that callers apply afterwards, since
        // comparing with it is false.
        if (!std::isfinite(number)) return Fault(key, "expects a finite number");
        out = number;
    }

    void Flag(std::string_view key, bool& out) {
        const TweenValue* value = args_.Find(key);
        if (!value) return;
        if (const bool* b = value->As<bool>())
            out = *b;
        else
            WrongKind(key, "a bool", *value);
    }

    void Text(std::string_view key, std::string& out) {
        const TweenValue* value = args_.Find(key);
        if (!value) return;
        if (const std::string* s = value->As<std::string>())
            out = *s;
        else
            WrongKind(key, "a string", *value);
    }

    void Vector(std::string_view key, Vector3& out) {
        const TweenValue* value = args_.Find(key);
        if (!value) return;
        if (const Vector3* v = value->As<Vector3>()) {
            // One bad component rejects the whole vector before `out` is touched.
            if (!Finite(*v)) return Fault(key, "expects finite numbers");
            out = *v;
        } else {
            WrongKind(key, "a 3-vector", *value);
        }
    }

    // A 3-vector, or the world position (or, with `localScale`, the local scale) of a transform
    // or scene object, read now.
    void Point(std::string_view key, Vector3& out, bool localScale = false) {
        const TweenValue* value = args_.Find(key);
        if (!value) return;
        // Vector looks the key up again and adds the finite check, so a literal point follows one
        // rule wherever it is read.
        if (value->As<Vector3>()) return Vector(key, out);
        const Transform* transform = TransformOf(key, *value, "a 3-vector, a transform or a scene object");
        if (transform) out = localScale ? transform->localScale() : transform->position();
    }

    void Object(std::string_view key, Ref<GameObject>& out) {
        const TweenValue* value = args_.Find(key);
        if (!value) return;
        // Either kind of reference ends at a transform, whose owner is then stored; a destroyed
        // one leaves the default in `out` and a fault behind.
        if (const Transform* transform = TransformOf(key, *value, "a scene object or a transform"))
            out = Ref<GameObject>(transform->gameObject());
    }

    void Points(std::string_view key, std::vector<Vector3>& out) {
        const TweenValue* value = args_.Find(key);
        if (!value) return;
        if (const auto* points = value->As<std::vector<Vector3>>()) {
            for (const Vector3& point : *points)
                if (!Finite(point)) return Fault(key, "expects finite numbers");
            out = *points;
        } else if (const auto* transforms = value->As<std::vector<Ref<Transform>>>()) {
            out.clear();
            for (std::size_t i = 0; i < transforms->size(); ++i) {
                const Transform* transform = (*transforms)[i].Get();
                // Leaves `out` partly filled; the fault is what keeps that partial path from being
                // started.
                if (!transform) return Fault(key, fmt::format("holds no live transform at index {}", i));
                out.push_back(transform->position());
            }
        } else {
            return WrongKind(key, "a list of points or of transforms", *value);
        }
        // Reached by both kinds of list, so an empty one is refused instead of becoming a path
        // without points.
        if (out.empty()) Fault(key, "has no points");
    }

    template <typename E>
    void Enumeration(std::string_view key, E& out, Kind kind) {
        const TweenValue* value = args_.Find(key);
        if (!value) return;
        const EnumInfo& info = EnumInfoOf<E>();
        // `kind` must be the one that holds an E, as Kind::Ease goes with EaseType, because the
        // pointer from As is dereferenced without a test.
        if (value->kind() == kind) {
            out = *value->As<E>();
        } else if (const std::string* name = value->As<std::string>()) {
            for (const auto& [candidate, number] : info.values) {
                // Letter case is ignored: for LoopType, "PingPong" finds pingPong and gives 2.
                if (TweenArgs::KeysMatch(candidate, *name)) {
                    out = static_cast<E>(number);
                    return;
                }
            }
            Fault(key, fmt::format("names no {}: '{}'", info.typeName, *name));
        } else if (const int32_t* number = value->As<int32_t>()) {
            // Only numbers with a name are cast, so for LoopType 2 becomes pingPong, while 3 is a
            // fault and never lands in the record.
            if (!info.NameOf(*number)) return Fault(key, fmt::format("names no {}: {}", info.typeName, *number));
            out = static_cast<E>(*number);
        } else {
            WrongKind(key, TweenValue::KindName(kind), *value);
        }
    }

    void SpaceOf(std::string_view key, Space& out) {
        const TweenValue* value = args_.Find(key);
        if (!value) return;
        if (const Space* space = value->As<Space>()) {
            out = *space;
        } else if (const std::string* name = value->As<std::string>()) {
            if (TweenArgs::KeysMatch(*name, "world"))
                out = Space::World;
            else if (TweenArgs::KeysMatch(*name, "self"))
                out = Space::Self;
            else
                Fault(key, fmt::format("expects \"world\" or \"self\", not '{}'", *name));
        } else {
            WrongKind(key, "a space", *value);
        }
    }

    // The key comes first in quotes, so `what` has to read on from it, as in "speed" must be above
    // 0.
    void Fault(std::string_view key, std::string_view what) { faults_.push_back(fmt::format("\"{}\" {}", key, what)); }

    // True when the table was sound; otherwise logs its faults.
    bool Report(const GameObject& target) const {
        if (faults_.empty()) return true;
        std::string all;
        // The separator goes in front of every fault but the first, so none is left dangling at
        // the end.
        for (const std::string& fault : faults_) all += (all.empty() ? "" : "; ") + fault;
        Log::Warning("Tween.{} on '{}' not started: {}", operation_, target.name(), all);
        return false;
    }

private:
    static bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

    // A null result means one fault has already been added, so callers test the pointer and add
    // nothing themselves. They word `expected` because the kinds they accept differ.
    const Transform* TransformOf(std::string_view key, const TweenValue& value, const char* expected) {
        if (const auto* transform = value.As<Ref<Transform>>()) {
            if (const Transform* live = transform->Get()) return live;
            Fault(key, "names a destroyed transform");
        } else if (const auto* object = value.As<Ref<GameObject>>()) {
            if (const GameObject* live = object->Get()) return live->transform();
            Fault(key, "names a destroyed scene object");
        } else {
            WrongKind(key, expected, value);
        }
        return nullptr;
    }

    void WrongKind(std::string_view key, std::string_view expected, const TweenValue& value) {
        Fault(key, fmt::format("expects {}, not {}", expected, TweenValue::KindName(value.kind())));
    }

    const char* operation_;
    const TweenArgs& args_;
    std::vector<std::string> faults_;
};

// The null test must come first, as the other two call through the pointer. Every operation that
// takes a table asks this before it forms `*target`.
bool Usable(const GameObject* target) { return target && target->IsAlive() && target->activeInHierarchy(); }

// The defaults have to be in place before the table is read, because the readers write only where
// a key is present and sound.
TweenRecord NewRecord(TweenKind kind, GameObject& target) {
    TweenRecord record;
    record.kind = kind;
    record.target = Ref<GameObject>(&target);
    record.onCompleteTarget = record.target;
    record.time = Tween::kDefaultTime;
    record.ease = Tween::kDefaultEase;
    return record;
}

// The keys every timed tween reads; `withSpeed` and `withEase` where they mean something.
void ReadTiming(ArgumentReader& reader, TweenRecord& record, bool withSpeed, bool withEase) {
    reader.Number("time", record.time);
    // A negative time is no fault: -2 becomes 0.
    record.time = std::max(record.time, 0.0f);
    if (withSpeed && reader.Find("speed")) {
        float speed = 0.0f;
        reader.Number("speed", speed);
        // Zero is refused rather than clamped as time is, since a duration comes from dividing by
        // the speed; 0 and -3 both keep the tween from starting.
        if (speed > 0.0f)
            record.speed = speed;
        else if (std::isfinite(speed))
            reader.Fault("speed", "must be above 0");
    }
    reader.Number("delay", record.delay);
    record.delay = std::max(record.delay, 0.0f);
    // With ease or speed switched off the key is not looked at, so a shake still starts from a
    // table that holds "easetype", whatever its value.
    if (withEase) reader.Enumeration("easetype", record.ease, Kind::Ease);
    reader.Enumeration("looptype", record.loop, Kind::Loop);
    reader.Text("oncomplete", record.onComplete);
    reader.Object("oncompletetarget", record.onCompleteTarget);
}

// The target is dereferenced without a test, so callers must have passed it through Usable in the
// same call. The record is moved on only after the report comes back clean of faults.
bool StartIfSound(const ArgumentReader& reader, TweenRecord record) {
    GameObject* target = record.target.Get();
    if (!reader.Report(*target)) return false;
    World::Current().GetOrAddSystem<TweenSystem>().Start(std::move(record));
    return true;
}

}  // namespace

bool Tween::MoveTo(GameObject* target, const TweenArgs& args) {
    if (!Usable(target)) return false;
    ArgumentReader reader("MoveTo", args);
    TweenRecord record = NewRecord(TweenKind::MoveTo, *target);
    // A path takes precedence: with both keys present, "position" is neither required nor read,
    // and even a malformed one raises no fault.
    if (reader.Find("path")) {
        record.followsPath = true;
        reader.Points("path", record.pathPoints);
    } else {
        reader.Require("position");
        reader.Point("position", record.value);
    }
    reader.Flag("movetopath", record.moveToPath);
    reader.Flag("orienttopath", record.orientToPath);
    reader.Number("looktime", record.lookTime);
    // Looking ahead cannot run backwards, so a negative value becomes 0.
    record.lookTime = std::max(record.lookTime, 0.0f);
    ReadTiming(reader, record, true, true);
    return StartIfSound(reader, std::move(record));
}

bool Tween::MoveTo(GameObject* target, const Vector3& position, float time) {
    return MoveTo(target, Hash("position", position, "time", time));
}

bool Tween::MoveBy(GameObject* target, const TweenArgs& args) {
    if (!Usable(target)) return false;
    ArgumentReader reader("MoveBy", args);
    TweenRecord record = NewRecord(TweenKind::MoveBy, *target);
    reader.Require("amount");
    // Unlike "position" in MoveTo, the amount must be a plain 3-vector; a transform here is a
    // fault.
    reader.Vector("amount", record.value);
    // The space is stored beside the amount, which is not converted here: the object's own axes
    // count from when the tween begins, and a delay may come before that.
    reader.SpaceOf("space", record.space);
    reader.Flag("orienttopath", record.orientToPath);
    reader.Number("looktime", record.lookTime);
    record.lookTime = std::max(record.lookTime, 0.0f);
    ReadTiming(reader, record, true, true);
    return StartIfSound(reader, std::move(record));
}

bool Tween::MoveBy(GameObject* target, const Vector3& amount, float time) {
    return MoveBy(target, Hash("amount", amount, "time", time));
}

bool Tween::ShakePosition(GameObject* target, const TweenArgs& args) {
    if (!Usable(target)) return false;
    ArgumentReader reader("ShakePosition", args);
    TweenRecord record = NewRecord(TweenKind::ShakePosition, *target);
    reader.Require("amount");
    // For this kind `value` holds the largest offset on each axis, not a destination.
    reader.Vector("amount", record.value);
    ReadTiming(reader, record, false, false);
    return StartIfSound(reader, std::move(record));
}

bool Tween::ShakePosition(GameObject* target, const Vector3& amount, float time) {
    return ShakePosition(target, Hash("amount", amount, "time", time));
}

bool Tween::ScaleTo(GameObject* target, const TweenArgs& args) {
    if (!Usable(target)) return false;
    ArgumentReader reader("ScaleTo", args);
    TweenRecord record = NewRecord(TweenKind::ScaleTo, *target);
    reader.Require("scale");
    // The last argument picks a transform's local scale; without it, a transform given as "scale"
    // would supply its world position.
    reader.Point("scale", record.value, true);
    ReadTiming(reader, record, true, true);
    return StartIfSound(reader, std::move(record));
}

bool Tween::ScaleTo(GameObject* target, const Vector3& scale, float time) {
    return ScaleTo(target, Hash("scale", scale, "time", time));
}

bool Tween::PunchScale(GameObject* target, const TweenArgs& args) {
    if (!Usable(target)) return false;
    ArgumentReader reader("PunchScale", args);
    TweenRecord record = NewRecord(TweenKind::PunchScale, *target);
    reader.Require("amount");
    // Here `value` is relative to the object's own scale, whereas ScaleTo stores the scale to
    // reach.
    reader.Vector("amount", record.value);
    ReadTiming(reader, record, false, false);
    return StartIfSound(reader, std::move(record));
}

bool Tween::PunchScale(GameObject* target, const Vector3& amount, float time) {
    return PunchScale(target, Hash("amount", amount, "time", time));
}

// Nothing is kept between calls, so the turn goes on only while the caller repeats them, and Stop
// and Count do not see it.
bool Tween::LookUpdate(GameObject* target, const TweenArgs& args) {
    if (!Usable(target)) return false;
    ArgumentReader reader("LookUpdate", args);
    reader.Require("looktarget");
    Vector3 point;
    reader.Point("looktarget", point);
    float time = kDefaultTime;
    reader.Number("time", time);
    std::string axisName;
    reader.Text("axis", axisName);
    // -1 stands for no axis and turns freely; 0 to 2 index the Euler angles below.
    int axis = -1;
    if (TweenArgs::KeysMatch(axisName, "x"))
        axis = 0;
    else if (TweenArgs::KeysMatch(axisName, "y"))
        axis = 1;
    else if (TweenArgs::KeysMatch(axisName, "z"))
        axis = 2;
    else if (!axisName.empty())
        reader.Fault("axis", fmt::format("expects \"x\", \"y\" or \"z\", not '{}'", axisName));
    // Comes before the transform is touched, so a faulty table leaves the rotation alone.
    if (!reader.Report(*target)) return false;

    Transform& transform = *target->transform();
    const Vector3 direction = point - transform.position();
    // The length is squared, so this catches distances under 0.000001. The answer is still true
    // because the table was sound.
    if (direction.sqrMagnitude() < 1e-12f) return true;  // standing on the point: no direction to face
    const Quaternion look = Quaternion::LookRotation(direction);
    // With a frame of 0.02 s and a time of 0.5 s the share is 0.04, so 90 degrees left become 86.4
    // and the turn slows as it closes in. A frame longer than `time` is clamped to 1 and finishes
    // the turn; a time of 0 or less skips the division and does the same.
    const float share = time > 0.0f ? Mathf::Clamp01(Time::deltaTime() / time) : 1.0f;
    if (axis < 0) {
        transform.rotation(Quaternion::Slerp(transform.rotation(), look, share));
        return true;
    }
    Vector3 euler = transform.eulerAngles();
    // The full look rotation is worked out first and one angle taken from it; the other two are
    // written back as they were read.
    const float wanted = look.eulerAngles()[axis];
    euler[axis] += Mathf::DeltaAngle(euler[axis], wanted) * share;
    transform.eulerAngles(euler);
    return true;
}

bool Tween::LookUpdate(GameObject* target, const Vector3& lookTarget, float time) {
    return LookUpdate(target, Hash("looktarget", lookTarget, "time", time));
}

void Tween::Stop(GameObject* target) {
    // Looks the system up without adding one, since without a system there is nothing to stop.
    TweenSystem* system = World::FindSystem<TweenSystem>();
    if (system && target) system->Stop(*target);
}

// Tweens of other kinds on the object keep running.
void Tween::Stop(GameObject* target, TweenKind kind) {
    TweenSystem* system = World::FindSystem<TweenSystem>();
    if (system && target) system->Stop(*target, kind);
}

std::size_t Tween::Count(const GameObject* target) {
    const TweenSystem* system = World::FindSystem<TweenSystem>();
    // The condition spans both tests, so a null system or a null target counts as 0.
    return system && target ? system->Count(target) : 0;
}

}  // namespace engine::tween
