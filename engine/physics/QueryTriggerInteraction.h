#pragma once

namespace engine {

// Whether a query meets trigger colliders: as the world's queriesHitTriggers setting says
// (true unless changed), never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace engine
