/*
 * Holds the parts of the argument value too long for the header: building a transform list from
 * raw pointers, and the wording for each kind used in messages.
 */
#include "engine/tween/TweenValue.h"

namespace engine::tween {

// Each pointer is wrapped in a handle, because the variant stores transform lists only as handles.
// Order and length stay those of the input.
TweenValue::TweenValue(const std::vector<engine::Transform*>& transforms) {
    std::vector<Ref<engine::Transform>> handles;
    handles.reserve(transforms.size());
    for (engine::Transform* transform : transforms) handles.emplace_back(transform);
    value_ = std::move(handles);
}

const char* TweenValue::KindName(Kind kind) {
    switch (kind) {
        case Kind::None:
            return "nothing";
        case Kind::Bool:
            return "a bool";
        case Kind::Int:
            return "an int";
        case Kind::Float:
            return "a number";
        case Kind::String:
            return "a string";
        case Kind::Vector3:
            return "a 3-vector";
        case Kind::Points:
            return "a list of points";
        case Kind::Transforms:
            return "a list of transforms";
        case Kind::GameObject:
            return "a scene object";
        case Kind::Transform:
            return "a transform";
        case Kind::Ease:
            return "an ease type";
        case Kind::Loop:
            return "a loop type";
        case Kind::Space:
            return "a space";
    }
    // Reached only by a number outside the enumeration, as each kind returns above.
    return "a value";
}

}  // namespace engine::tween
