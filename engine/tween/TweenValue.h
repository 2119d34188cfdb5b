/*
 * Wraps one argument of any supported type in a variant and lets readers ask for its kind or its
 * typed content. The constructors turn each input into one of the stored forms, with objects and
 * transforms held as handles; kind() reads the variant's index, and As gives a pointer to the
 * content or null.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/EaseType.h"
#include "engine/tween/LoopType.h"

namespace engine::tween {

// One value of a tween's argument table. It converts implicitly from everything a table holds,
// so tables are written inline: {"time", 1.0f}, {"path", points}, {"looktarget", transform}.
class TweenValue {
public:
    // The order must match the variant's alternatives below, because kind() casts the index
    // straight to this enumeration. A new kind goes in at the same place in both, and gets a case
    // in KindName.
    enum class Kind {
        None,
        Bool,
        Int,
        Float,
        String,
        Vector3,
        Points,
        Transforms,
        GameObject,
        Transform,
        Ease,
        Loop,
        Space,
    };

    TweenValue() = default;
    TweenValue(bool value) : value_(value) {}
    TweenValue(int32_t value) : value_(value) {}
    TweenValue(float value) : value_(value) {}
    // Stored as float, so 0.5 and 0.5f give equal values of the same kind.
    TweenValue(double value) : value_(static_cast<float>(value)) {}
    // Without this overload a string literal would convert to bool. The pointer must not be null,
    // as std::string is built from it.
    TweenValue(const char* value) : value_(std::string(value)) {}
    TweenValue(std::string value) : value_(std::move(value)) {}
    TweenValue(std::string_view value) : value_(std::string(value)) {}
    TweenValue(const engine::Vector3& value) : value_(value) {}
    TweenValue(std::vector<engine::Vector3> points) : value_(std::move(points)) {}
    TweenValue(std::vector<Ref<engine::Transform>> transforms) : value_(std::move(transforms)) {}
    TweenValue(const std::vector<engine::Transform*>& transforms);
    TweenValue(engine::GameObject* object) : value_(Ref<engine::GameObject>(object)) {}
    TweenValue(Ref<engine::GameObject> object) : value_(std::move(object)) {}
    TweenValue(engine::Transform* transform) : value_(Ref<engine::Transform>(transform)) {}
    TweenValue(Ref<engine::Transform> transform) : value_(std::move(transform)) {}
    TweenValue(EaseType value) : value_(value) {}
    TweenValue(LoopType value) : value_(value) {}
    TweenValue(engine::Space value) : value_(value) {}

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    // "a number", "a list of points"...: for messages about a value of the wrong kind.
    static const char* KindName(Kind kind);

    // Matches the stored type exactly and converts nothing: a value made from the int 1 gives null
    // for As<float>. The pointer is into this object and lasts only while its value does.
    template <typename T>
    const T* As() const {
        return std::get_if<T>(&value_);
    }

    // Values of different kinds are unequal, so the int 1 does not equal the float 1.
    friend bool operator==(const TweenValue& a, const TweenValue& b) { return a.value_ == b.value_; }

private:
    std::variant<std::monostate, bool, int32_t, float, std::string, engine::Vector3, std::vector<engine::Vector3>,
                 std::vector<Ref<engine::Transform>>, Ref<engine::GameObject>, Ref<engine::Transform>, EaseType,
                 LoopType, engine::Space>
        value_;
};

}  // namespace engine::tween
