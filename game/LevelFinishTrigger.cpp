/*
 * Implements the 2D contact handler with an empty body.
 */
#include "game/LevelFinishTrigger.h"

namespace QuorvelGameKit {

void LevelFinishTrigger::OnTriggerEnter2D(engine::Collider2D*) {}

void LevelFinishTrigger::Reflect(engine::Reflector&) {}

}  // namespace QuorvelGameKit
