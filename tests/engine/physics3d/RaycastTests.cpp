/*
 * Checks ray queries against boxes, spheres, capsules and meshes: where a ray hits, which collider
 * it reports and what it leaves out. Expected hits come from geometry worked out in the tests, not
 * from stored results. Most tests build a scene and cast at once without a tick, so they also rely
 * on queries seeing objects as they are at that moment. Where several shapes are tried in a loop,
 * each gets its own context, so that earlier shapes cannot be hit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "PhysicsTestScene.h"
#include "TestContext.h"
#include "engine/mesh/Mesh.h"
#include "engine/physics3d/CapsuleCollider3D.h"
#include "engine/physics3d/MeshCollider3D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/SphereCollider3D.h"

namespace engine::testing {
namespace {

TEST(RaycastTest, HitsA30DegreeSlopeWithItsNormal) {
    // Turning +Y by 30 degrees about +Z gives the slope normal n = (-sin 30, cos 30, 0). A ray
    // straight down at x = 1 meets the plane n.p = d at y = (d + sin 30) / cos 30.
    const float s = 0.5f, c = std::sqrt(3.0f) / 2.0f;
    const struct {
        const char* name;
        bool mesh;
        float planeOffset;  // d: the box's top face lies half its height from its centre
    } cases[] = {{"box", false, 0.5f}, {"triangle mesh", true, 0.0f}};
    // With s = 0.5 and c about 0.866, the box is met at y = (0.5 + 0.5) / 0.866, about 1.155, and
    // the mesh at 0.5 / 0.866, about 0.577. The distances from y = 10 are then about 8.845 and
    // 9.423.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TestContext context;
        GameObject* slope = MakeObject("Slope", Vector3::zero(), Quaternion::Euler(0, 0, 30));
        if (test.mesh)
            slope->AddComponent<MeshCollider3D>()->sharedMesh = Mesh::Plane(20.0f, 4);
        else
            AddBox(slope, Vector3(20, 1, 20));

        RaycastHit3D hit;
        ASSERT_TRUE(Physics3D::Raycast(Vector3(1, 10, 0), Vector3::down(), hit, 20.0f));
        const float y = (test.planeOffset + s) / c;
        EXPECT_NEAR(hit.point.x, 1.0f, 1e-4f);
        EXPECT_NEAR(hit.point.y, y, 1e-3f);
        EXPECT_NEAR(hit.distance, 10.0f - y, 1e-3f);
        EXPECT_NEAR(hit.normal.x, -s, 1e-4f);
        EXPECT_NEAR(hit.normal.y, c, 1e-4f);
        EXPECT_NEAR(hit.normal.z, 0.0f, 1e-4f);
        EXPECT_EQ(hit.transform(), slope->transform());
        // The slope has a collider but no body, so the hit names none.
        EXPECT_EQ(hit.rigidbody(), nullptr);
        // Only a mesh hit carries a triangle index; for the box the index is negative.
        EXPECT_EQ(hit.triangleIndex >= 0, test.mesh);
    }
}

// Rays straight down and slanted onto boxes, spheres and capsules of every size up to 10,000
// units meet the surface where the shape's own equation puts it: none is missed, however large
// the shape is against the ray's length.
TEST(RaycastTest, EveryRayMeetsLargeShapesWhereTheirSurfaceIs) {
    const struct {
        const char* name;
        float size;
    } sizes[] = {{"1", 1.0f}, {"100", 100.0f}, {"600", 600.0f}, {"1000", 1000.0f}, {"10000", 10000.0f}};
    enum class Kind { Box, Sphere, Capsule };
    for (const Kind kind : {Kind::Box, Kind::Sphere, Kind::Capsule}) {
        for (const auto& size : sizes) {
            const char* shape = kind == Kind::Box ? "box" : kind == Kind::Sphere ? "sphere" : "capsule";
            SCOPED_TRACE(std::string(shape) + " " + size.name);
            TestContext context;
            const float s = size.size;
            // Something far away makes the world's bounds, and so an unlimited ray, long.
            AddBox(MakeObject("Far", Vector3(0.0f, -20000.0f, 0.0f), Quaternion::identity()), Vector3::one());
            GameObject* object = MakeObject("Shape", Vector3::zero(), Quaternion::identity());
            if (kind == Kind::Box) {
                // Only the width and depth grow with the size. The height stays 1, so the top is
                // at 0.5 for each size and the largest box is a very thin slab.
                AddBox(object, Vector3(s, 1.0f, s));
            } else if (kind == Kind::Sphere) {
                AddSphere(object, s / 2.0f);
            } else {
                auto* capsule = object->AddComponent<CapsuleCollider3D>();
                capsule->radius = s / 4.0f;
                // The height includes the round ends: the straight part reaches s / 2 - s / 4 = s
                // / 4 to either side of the centre.
                capsule->height = s;
                capsule->direction = 0;  // along X
            }
            // The top surface's height above (x, z), from the shape's equation.
            const auto top = [&](float x, float z) {
                if (kind == Kind::Box) return 0.5f;
                if (kind == Kind::Sphere) return std::sqrt(s * s / 4.0f - x * x - z * z);
                // The value along is how far x lies beyond the straight part, and 0 over it. For s
                // = 100 the radius is 25 and the straight part ends at 25, so x = 30 gives along =
                // 5 and, at z = 0, a height of sqrt(625 - 25), about 24.5.
                const float r = s / 4.0f, along = std::max(0.0f, std::abs(x) - (s / 2.0f - r));
                return std::sqrt(r * r - along * along - z * z);
            };
            // The fixed seed starts again for each shape and size, so a failure repeats with the
            // same rays.
            uint32_t seed = 12345;
            const auto random = [&seed] {
                // Unsigned arithmetic wraps at 32 bits, which is well defined and is what keeps
                // the sequence going.
                seed = seed * 1664525u + 1013904223u;
                // Dropping the low 8 bits leaves 24, which a float holds exactly. Dividing by 2^24
                // gives a value from 0 up to but not including 1.
                return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
            };
            // Failures are counted and checked once after the loop, so a broken shape gives two
            // totals instead of hundreds of messages.
            int missed = 0, misplaced = 0;
            constexpr int kRays = 400;
            for (int i = 0; i < kRays; ++i) {
                // Points well inside the top's outline, so that the surface is there to hit.
                const float reach = kind == Kind::Box ? 0.45f * s : kind == Kind::Sphere ? 0.3f * s : 0.1f * s;
                // Maps the random values to -reach up to reach. For a sphere of size 100 the reach
                // is 30, so x * x + z * z is at most 1800, below the squared radius of 2500, and
                // the root in top stays real.
                const float x = (random() * 2.0f - 1.0f) * reach, z = (random() * 2.0f - 1.0f) * reach;
                // From above, straight down or slanted, aimed at the surface point over (x, z).
                const float above = 0.1f * s + 10.0f;
                // Even rays go straight down and odd ones are slanted. The unlimited rays, with i
                // % 4 equal to 3, are therefore slanted ones.
                const Vector3 direction = i % 2 == 0 ? Vector3::down() : Vector3(0.01f, -1.0f, -0.02f).normalized();
                // Stepping back along the direction makes the ray reach the aimed point after
                // exactly the length above, whatever its slant. For s = 100 that is 20, well
                // within the limit of 2 * 20 + 100 = 140.
                const Vector3 origin = Vector3(x, top(x, z), z) - direction * above;
                // Every fourth ray is unlimited, as ground probes cast them.
                const float reachLimit = i % 4 == 3 ? std::numeric_limits<float>::infinity() : 2.0f * above + s;
                RaycastHit3D hit;
                if (!Physics3D::Raycast(origin, direction, hit, reachLimit)) {
                    ++missed;
                    continue;
                }
                // The height is worked out again at the x and z that were actually hit, so the
                // check asks whether the point lies on the surface, not whether it is the one
                // aimed at.
                const float expected = top(hit.point.x, hit.point.z);
                // The tolerance grows with the shape because float precision shrinks with
                // magnitude: 0.0001 for size 1, 0.01 for size 100.
                if (std::abs(hit.point.y - expected) > 1e-4f * std::max(1.0f, s)) ++misplaced;
            }
            EXPECT_EQ(missed, 0) << "of " << kRays;
            EXPECT_EQ(misplaced, 0) << "of " << kRays;
        }
    }
}

TEST(RaycastTest, LayerMasksAndDistanceChooseWhatIsHit) {
    TestContext context;
    // Unit boxes along +X: faces at x = 1.5 (layer 2, "Ignore Raycast"), 3.5 (layer 8), 5.5 (layer 9).
    AddBox(MakeObject("Ignored", Vector3(2, 0, 0), Quaternion::identity(), 2), Vector3::one());
    AddBox(MakeObject("Eight", Vector3(4, 0, 0), Quaternion::identity(), 8), Vector3::one());
    AddBox(MakeObject("Nine", Vector3(6, 0, 0), Quaternion::identity(), 9), Vector3::one());
    const struct {
        const char* name;
        int32_t mask;
        float maxDistance;
        const char* expected;  // nullptr: no hit
        float distance;
    } cases[] = {
        {"default mask skips Ignore Raycast", Physics3D::DefaultRaycastLayers, 100.0f, "Eight", 3.5f},
        {"every layer", Physics3D::AllLayers, 100.0f, "Ignored", 1.5f},
        {"only layer 9", 1 << 9, 100.0f, "Nine", 5.5f},
        {"layers 2 and 9", (1 << 2) | (1 << 9), 100.0f, "Ignored", 1.5f},
        {"no layer", 0, 100.0f, nullptr, 0.0f},
        {"too short", Physics3D::DefaultRaycastLayers, 3.4f, nullptr, 0.0f},
        {"just long enough", Physics3D::DefaultRaycastLayers, 3.6f, "Eight", 3.5f},
        {"no length", Physics3D::AllLayers, 0.0f, nullptr, 0.0f},
    };
    // The nearest box that the mask lets through wins. With layers 2 and 9 that is the one at 1.5,
    // and with the default mask the box at 1.5 is passed over for the one at 3.5.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        RaycastHit3D hit;
        // The direction has length 2 on purpose. Distances must still come out in world units, 3.5
        // and not 1.75, and the maximum distance must be measured the same way.
        const bool any = Physics3D::Raycast(Vector3::zero(), Vector3(2, 0, 0), hit, test.maxDistance, test.mask);
        EXPECT_EQ(any, test.expected != nullptr);
        // The overload without a hit result must give the same answer, here with a direction of
        // length 1.
        EXPECT_EQ(Physics3D::Raycast(Vector3::zero(), Vector3::right(), test.maxDistance, test.mask), any);
        if (!test.expected || !any) continue;
        EXPECT_EQ(hit.collider->gameObject()->name(), test.expected);
        EXPECT_NEAR(hit.distance, test.distance, 1e-4f);
        // A ray along +X meets the side of the box that faces back towards it.
        EXPECT_TRUE(hit.normal == Vector3::left());
    }
    EXPECT_FALSE(Physics3D::Raycast(Vector3::zero(), Vector3::zero(), 100.0f, Physics3D::AllLayers))
        << "a ray needs a direction";
    RaycastHit3D far;
    EXPECT_TRUE(Physics3D::Raycast(Vector3(-1000, 0, 0), Vector3::right(), far)) << "the default length is unlimited";
    // From x = -1000 to the face at 3.5 is 1003.5, since the default mask skips the nearer box on
    // layer 2. The tolerance is wider because floats are coarser at this size.
    EXPECT_NEAR(far.distance, 1003.5f, 1e-2f);
}

TEST(RaycastTest, TriggersAreHitUnlessTheQuerySaysOtherwise) {
    TestContext context;
    AddBox(MakeObject("Trigger", Vector3(2, 0, 0)), Vector3::one(), true);
    AddBox(MakeObject("Wall", Vector3(4, 0, 0)), Vector3::one());
    // Names the first collider along +X. The trigger stands in front of the wall, so the name
    // shows whether triggers were taken or passed over.
    auto first = [](QueryTriggerInteraction triggers) {
        RaycastHit3D hit;
        EXPECT_TRUE(Physics3D::Raycast(Vector3::zero(), Vector3::right(), hit, 10.0f, Physics3D::AllLayers, triggers));
        // The expectation above does not stop the lambda, so a miss still has to return a name
        // instead of following a null collider.
        return hit.collider ? hit.collider->gameObject()->name() : std::string("nothing");
    };
    EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), "Trigger");
    EXPECT_EQ(first(QueryTriggerInteraction::Ignore), "Wall");
    EXPECT_EQ(first(QueryTriggerInteraction::Collide), "Trigger");
    // Changes the global default only. UseGlobal follows it, while a query that asks for Collide
    // still hits the trigger.
    Physics3D::queriesHitTriggers(false);
    EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), "Wall");
    EXPECT_EQ(first(QueryTriggerInteraction::Collide), "Trigger");
}

TEST(RaycastTest, ARayStartingInsideAColliderPassesThroughIt) {
    const struct {
        const char* name;
        // Each row adds its own collider to the object it is given, so the checks below are the
        // same for the three shapes.
        std::function<void(GameObject*)> add;
    } shapes[] = {
        {"sphere", [](GameObject* o) { AddSphere(o, 1.0f); }},
        {"box", [](GameObject* o) { AddBox(o, Vector3(2, 2, 2)); }},
        {"capsule along X",
         [](GameObject* o) {
             auto* capsule = o->AddComponent<CapsuleCollider3D>();
             capsule->direction = 0;
             capsule->height = 3.0f;
         }},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        TestContext context;
        GameObject* around = MakeObject("Around", Vector3::zero());
        shape.add(around);
        AddBox(MakeObject("Wall", Vector3(4, 0, 0)), Vector3::one());
        RaycastHit3D hit;
        // The start lies off the centre but inside the shape. The wall's near face is at 4 - 0.5 =
        // 3.5, so the distance from x = 0.2 is 3.3.
        ASSERT_TRUE(Physics3D::Raycast(Vector3(0.2f, 0.1f, 0), Vector3::right(), hit, 10.0f));
        EXPECT_EQ(hit.collider->gameObject()->name(), "Wall");
        EXPECT_NEAR(hit.distance, 3.3f, 1e-4f);
        // From outside the same collider is hit as usual.
        ASSERT_TRUE(Physics3D::Raycast(Vector3(-5, 0, 0), Vector3::right(), hit, 10.0f));
        EXPECT_EQ(hit.collider->gameObject()->name(), "Around");
    }
}

TEST(RaycastTest, MeshCollidersAreHitOnTheirFrontFacesOnly) {
    TestContext context;
    GameObject* ground = MakeObject("Ground", Vector3::zero());
    ground->AddComponent<MeshCollider3D>()->sharedMesh = Mesh::Plane(10.0f, 2);
    RaycastHit3D hit;
    // The plane faces up, so a ray from above meets its front.
    ASSERT_TRUE(Physics3D::Raycast(Vector3(1, 5, 1), Vector3::down(), hit));
    EXPECT_TRUE(hit.normal == Vector3::up());
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    // The same spot approached from below shows the back of the triangles, which lets the ray
    // through.
    EXPECT_FALSE(Physics3D::Raycast(Vector3(1, -5, 1), Vector3::up()));
}

TEST(RaycastTest, SeesCollidersAsTheyComeAndGoAndNamesTheirBodies) {
    TestContext context;
    GameObject* crate = MakeObject("Crate", Vector3(0, 0, 5));
    BoxCollider3D* box = AddBox(crate, Vector3::one());
    Rigidbody3D* body = AddBody(crate, 1.0f, false);
    // A second collider of the same body, on a child object further along the ray's line.
    GameObject* handle = MakeObject("Handle", Vector3(3, 0, 5));
    // The handle is placed first and attached afterwards, and it keeps its world position: the
    // knob is hit at 5 - 0.5 = 4.5 below.
    handle->transform()->SetParent(crate->transform());
    SphereCollider3D* knob = AddSphere(handle, 0.5f);

    RaycastHit3D hit;
    ASSERT_TRUE(Physics3D::Raycast(Vector3(0, 0, 0), Vector3::forward(), hit));
    EXPECT_EQ(hit.collider, box);
    EXPECT_EQ(hit.rigidbody(), body);
    ASSERT_TRUE(Physics3D::Raycast(Vector3(3, 0, 0), Vector3::forward(), hit));
    EXPECT_EQ(hit.collider, knob);
    // The handle has no body of its own, so the hit names the one on its parent.
    EXPECT_EQ(hit.rigidbody(), body);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);

    // No tick comes between a change and the next ray, so switching a collider off and on must
    // show up in queries at once.
    box->enabled(false);
    EXPECT_FALSE(Physics3D::Raycast(Vector3(0, 0, 0), Vector3::forward()));
    box->enabled(true);
    EXPECT_TRUE(Physics3D::Raycast(Vector3(0, 0, 0), Vector3::forward()));
    // Deactivating the child object takes its collider out of queries just as disabling the
    // component does.
    handle->SetActive(false);
    EXPECT_FALSE(Physics3D::Raycast(Vector3(3, 0, 0), Vector3::forward()));
    Object::DestroyImmediate(crate);
    EXPECT_FALSE(Physics3D::Raycast(Vector3(0, 0, 0), Vector3::forward(), hit));
    // The result still held the knob from an earlier hit. A miss has to clear it, so that a caller
    // does not read an old collider.
    EXPECT_EQ(hit.collider, nullptr);
}

}  // namespace
}  // namespace engine::testing
