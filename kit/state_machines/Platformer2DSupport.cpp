#include "kit/state_machines/Platformer2DSupport.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "kit/state_machines/State.h"
#include "kit/state_machines/StateMachine.h"
#include "kit/variables/GameObjectVariable.h"
#include "kit/variables/GameObjectVariableLocal.h"
#include "kit/variables/SubFloatReference.h"

namespace QuorvelGameKit::platformer2d {

namespace {

bool Readable(const SubFloatReference& operand) { return operand.Type || operand.Variable; }

bool Readable(const std::vector<SubFloatReference>& operands) {
    for (const SubFloatReference& operand : operands)
        if (!Readable(operand)) return false;
    return true;
}

// Mirrors what FloatReference::Value reads for the reference's current settings; only a shared
// variable that is not set stops a read (a source that names nothing reads 0).
bool Readable(const FloatReference& reference) {
    using Type = FloatReference::MathTypeEnum;
    const bool readsBasicSource =
        !reference.Advanced || reference.Type == Type::Add || reference.Type == Type::Multiply;
    if (readsBasicSource && reference.Mode == 1 && !reference.FloatObject) return false;
    if (!reference.Advanced) return true;
    switch (reference.Type) {
        case Type::Random:
            return Readable(reference.Min) && Readable(reference.Max);
        case Type::FromList:
            return Readable(reference.FromList) &&
                   (reference.FromList.empty() || reference.IndexType != FloatReference::IndexTypeEnum::FromIndex ||
                    Readable(reference.Index));
        case Type::Add:
            return Readable(reference.AddList);
        case Type::Multiply:
            return Readable(reference.MultiplyList);
    }
    return true;
}

bool Readable(const GameObjectReference& reference) {
    if (reference.Mode == 0) return true;
    if (reference.Mode == 1) return static_cast<bool>(reference.Variable);
    return static_cast<bool>(reference.LocalVariable);
}

}  // namespace

std::optional<float> Read(const FloatReference& reference) {
    if (!Readable(reference)) return std::nullopt;
    return reference.Value();
}

engine::Ref<engine::GameObject> Read(const GameObjectReference& reference) {
    if (!Readable(reference)) return {};
    return reference.Value();
}

void SwitchTo(StateMachine* machine, const engine::Ref<State>& target) {
    if (machine && target) machine->CurrentState = target;
}

bool GroundRayHits(const engine::Component& from, float distance, engine::LayerMask mask) {
    const engine::Vector3 origin = from.transform()->position();
    return engine::Physics2D::Raycast(engine::Vector2(origin.x, origin.y), engine::Vector2::down(), distance,
                                      mask.value);
}

void TurnCharacter(engine::Rigidbody2D& body, float horizontalInput) {
    if (horizontalInput == 0.0f || std::isnan(horizontalInput)) return;
    engine::Transform* transform = body.transform();
    engine::Vector3 scale = transform->localScale();
    scale.x = horizontalInput > 0.0f ? std::fabs(scale.x) : -std::fabs(scale.x);
    transform->localScale(scale);
}

void MoveHorizontally(engine::Rigidbody2D& body, float horizontalInput, float moveSpeed) {
    body.velocity(engine::Vector2(horizontalInput * moveSpeed, body.velocity().y));
}

void WarnFloat(const FloatReference& reference, std::string_view name, std::vector<std::string>& warnings) {
    if (!Readable(reference))
        warnings.push_back(
            fmt::format("{} reads a FloatVariable that is not set: the state skips what needs it", name));
}

void WarnObject(const GameObjectReference& reference, std::string_view name, std::vector<std::string>& warnings) {
    if (reference.Mode == 0 && !reference.Constance)
        warnings.push_back(fmt::format("{} names no scene object", name));
    else if (reference.Mode == 1 && !reference.Variable)
        warnings.push_back(fmt::format("{} reads a GameObjectVariable that is not set", name));
    else if (reference.Mode != 0 && reference.Mode != 1 && !reference.LocalVariable)
        warnings.push_back(fmt::format("{} reads a GameObjectVariableLocal that is not set", name));
}

void WarnUnset(bool isSet, std::string_view name, std::vector<std::string>& warnings) {
    if (!isSet) warnings.push_back(fmt::format("{} is not set", name));
}

void WarnRay(float distance, engine::LayerMask mask, std::vector<std::string>& warnings) {
    if (!(distance > 0.0f)) warnings.push_back("RaycastDistance must be above 0: the ground ray never hits");
    if (mask.value == 0) warnings.push_back("Mask holds no layer: the ground ray never hits");
}

}  // namespace QuorvelGameKit::platformer2d
