#include "engine/physics2d/Physics2D.h"

#include "engine/physics2d/Physics2DWorld.h"

namespace engine {

bool Physics2D::Raycast(const Vector2& origin, const Vector2& direction, float distance, int32_t layerMask,
                        RaycastHit2D& hit) {
    return Physics2DWorld::Get().Raycast(origin, direction, distance, layerMask, hit);
}

bool Physics2D::Raycast(const Vector2& origin, const Vector2& direction, float distance, RaycastHit2D& hit) {
    return Raycast(origin, direction, distance, DefaultRaycastLayers, hit);
}

bool Physics2D::Raycast(const Vector2& origin, const Vector2& direction, float distance, int32_t layerMask) {
    RaycastHit2D hit;
    return Raycast(origin, direction, distance, layerMask, hit);
}

Collider2D* Physics2D::OverlapCircle(const Vector2& point, float radius, int32_t layerMask) {
    return Physics2DWorld::Get().OverlapCircle(point, radius, layerMask);
}

Vector2 Physics2D::gravity() { return Physics2DWorld::Get().gravity(); }
void Physics2D::gravity(const Vector2& value) { Physics2DWorld::Get().gravity(value); }
bool Physics2D::queriesHitTriggers() { return Physics2DWorld::Get().queriesHitTriggers(); }
void Physics2D::queriesHitTriggers(bool value) { Physics2DWorld::Get().queriesHitTriggers(value); }

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    Physics2DWorld::Get().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    return !Physics2DWorld::Get().LayersCollide(layer1, layer2);
}

}  // namespace engine
