#include "engine/physics3d/Physics3D.h"

#include "engine/physics3d/Physics3DWorld.h"

namespace engine {

bool Physics3D::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t layerMask,
                        RaycastHit3D& hit, QueryTriggerInteraction triggers) {
    return Physics3DWorld::Get().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics3D::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit3D& hit) {
    return Physics3DWorld::Get().Raycast(origin, direction, hit, maxDistance, DefaultRaycastLayers,
                                         QueryTriggerInteraction::UseGlobal);
}

bool Physics3D::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t layerMask,
                        QueryTriggerInteraction triggers) {
    RaycastHit3D hit;
    return Physics3DWorld::Get().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics3D::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit3D& hit, float maxDistance,
                        int32_t layerMask, QueryTriggerInteraction triggers) {
    return Physics3DWorld::Get().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

Vector3 Physics3D::gravity() { return Physics3DWorld::Get().gravity(); }
void Physics3D::gravity(const Vector3& value) { Physics3DWorld::Get().gravity(value); }
bool Physics3D::queriesHitTriggers() { return Physics3DWorld::Get().queriesHitTriggers(); }
void Physics3D::queriesHitTriggers(bool value) { Physics3DWorld::Get().queriesHitTriggers(value); }

void Physics3D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    Physics3DWorld::Get().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics3D::GetIgnoreLayerCollision(int layer1, int layer2) {
    return !Physics3DWorld::Get().LayersCollide(layer1, layer2);
}

void Physics3D::SyncTransforms() { Physics3DWorld::Get().SyncTransforms(); }

}  // namespace engine
