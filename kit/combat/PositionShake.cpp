/*
 * Runs a position shake through the tween system and can undo it: Start notes the object's
 * position and the tween's id, and Cancel restores that position only while that id is still the
 * object's current shake.
 */
#include "kit/combat/PositionShake.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace QuorvelGameKit {

// A shake that replaces a running one of ours ends where the first began, so that position stays.
void PositionShake::Start(engine::GameObject& object, const engine::Vector3& amount, float time) {
    if (!IsRunning(object)) before_ = object.transform()->position();
    if (!engine::tween::Tween::ShakePosition(&object, amount, time)) {
        // No shake began, so the zero id makes a later Cancel do nothing.
        id_ = 0;
        return;
    }
    id_ = engine::World::Current().GetOrAddSystem<engine::tween::TweenSystem>().IdOf(
        object, engine::tween::TweenKind::ShakePosition);
}

void PositionShake::Cancel(engine::GameObject& object) {
    if (!IsRunning(object)) return;
    // IsRunning has just found this system, so the pointer is not null.
    engine::World::FindSystem<engine::tween::TweenSystem>()->Stop(id_);
    id_ = 0;
    object.transform()->position(before_);
}

bool PositionShake::IsRunning(const engine::GameObject& object) const {
    if (id_ == 0) return false;
    const auto* tweens = engine::World::FindSystem<engine::tween::TweenSystem>();
    return tweens && tweens->IdOf(object, engine::tween::TweenKind::ShakePosition) == id_;
}

}  // namespace QuorvelGameKit
