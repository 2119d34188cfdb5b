/*
 * A static front to the current world's Physics2DWorld. Each call looks the system up again and
 * adds it if it is not there yet, so no state is kept here and a change of current world takes
 * effect at the next call.
 */
#include "engine/physics2d/Physics2D.h"

#include "engine/core/World.h"
#include "engine/physics2d/Physics2DWorld.h"

namespace engine {

bool Physics2D::Raycast(const Vector2& origin, const Vector2& direction, float distance, int32_t layerMask,
                        RaycastHit2D& hit) {
    return World::Current().GetOrAddSystem<Physics2DWorld>().Raycast(origin, direction, distance, layerMask, hit);
}

bool Physics2D::Raycast(const Vector2& origin, const Vector2& direction, float distance, RaycastHit2D& hit) {
    return Raycast(origin, direction, distance, DefaultRaycastLayers, hit);
}

// For callers that need only yes or no: the hit is filled in and dropped, so this costs as much as
// the full query.
bool Physics2D::Raycast(const Vector2& origin, const Vector2& direction, float distance, int32_t layerMask) {
    RaycastHit2D hit;
    return Raycast(origin, direction, distance, layerMask, hit);
}

Collider2D* Physics2D::OverlapCircle(const Vector2& point, float radius, int32_t layerMask) {
    return World::Current().GetOrAddSystem<Physics2DWorld>().OverlapCircle(point, radius, layerMask);
}

Vector2 Physics2D::gravity() { return World::Current().GetOrAddSystem<Physics2DWorld>().gravity(); }
void Physics2D::gravity(const Vector2& value) { World::Current().GetOrAddSystem<Physics2DWorld>().gravity(value); }
bool Physics2D::queriesHitTriggers() { return World::Current().GetOrAddSystem<Physics2DWorld>().queriesHitTriggers(); }
void Physics2D::queriesHitTriggers(bool value) {
    World::Current().GetOrAddSystem<Physics2DWorld>().queriesHitTriggers(value);
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    World::Current().GetOrAddSystem<Physics2DWorld>().IgnoreLayerCollision(layer1, layer2, ignore);
}

// The world answers whether the layers collide, which is the opposite of ignoring, hence the
// negation.
bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    return !World::Current().GetOrAddSystem<Physics2DWorld>().LayersCollide(layer1, layer2);
}

}  // namespace engine
