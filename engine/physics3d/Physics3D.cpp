/*
 * Forwards 3D physics queries and settings to the current world's Physics3DWorld. The system is
 * looked up on each call and no state is kept here, so a setting applies to the world that is
 * current at that moment and does not follow a switch to another. Because the lookup is
 * GetOrAddSystem, even a plain getter can add the system to a world that lacks it. The Raycast
 * overloads differ in argument order and defaults but end in the same world call.
 */
#include "engine/physics3d/Physics3D.h"

#include "engine/core/World.h"
#include "engine/physics3d/Physics3DWorld.h"

namespace engine {

bool Physics3D::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t layerMask,
                        RaycastHit3D& hit, QueryTriggerInteraction triggers) {
    // The world takes the hit before the distance and mask. Keep those two in order: a float and
    // an integer convert to each other silently, so a swap would still compile.
    return World::Current().GetOrAddSystem<Physics3DWorld>().Raycast(origin, direction, hit, maxDistance, layerMask,
                                                                     triggers);
}

bool Physics3D::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit3D& hit) {
    // The caller gives no mask or trigger choice, so DefaultRaycastLayers and UseGlobal stand in.
    return World::Current().GetOrAddSystem<Physics3DWorld>().Raycast(
        origin, direction, hit, maxDistance, DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal);
}

bool Physics3D::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t layerMask,
                        QueryTriggerInteraction triggers) {
    // The world call needs a hit to write to; this one is discarded and only the yes or no goes
    // back.
    RaycastHit3D hit;
    return World::Current().GetOrAddSystem<Physics3DWorld>().Raycast(origin, direction, hit, maxDistance, layerMask,
                                                                     triggers);
}

bool Physics3D::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit3D& hit, float maxDistance,
                        int32_t layerMask, QueryTriggerInteraction triggers) {
    return World::Current().GetOrAddSystem<Physics3DWorld>().Raycast(origin, direction, hit, maxDistance, layerMask,
                                                                     triggers);
}

Vector3 Physics3D::gravity() { return World::Current().GetOrAddSystem<Physics3DWorld>().gravity(); }
void Physics3D::gravity(const Vector3& value) { World::Current().GetOrAddSystem<Physics3DWorld>().gravity(value); }
bool Physics3D::queriesHitTriggers() { return World::Current().GetOrAddSystem<Physics3DWorld>().queriesHitTriggers(); }
void Physics3D::queriesHitTriggers(bool value) {
    World::Current().GetOrAddSystem<Physics3DWorld>().queriesHitTriggers(value);
}

void Physics3D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    World::Current().GetOrAddSystem<Physics3DWorld>().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics3D::GetIgnoreLayerCollision(int layer1, int layer2) {
    // The world answers the opposite question, so a pair for which LayersCollide is false is
    // reported here as ignored.
    return !World::Current().GetOrAddSystem<Physics3DWorld>().LayersCollide(layer1, layer2);
}

void Physics3D::SyncTransforms() { World::Current().GetOrAddSystem<Physics3DWorld>().SyncTransforms(); }

}  // namespace engine
