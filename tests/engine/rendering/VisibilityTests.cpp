/*
 * Checks when a renderer counts as seen by a camera and which messages that sends to its object. A
 * typical test places cubes around a default camera, ticks the context so that a visibility pass
 * runs, then reads isVisible and the counts of the probe on the cube. Changes made between ticks
 * show at the next pass, so the order of change, tick and check matters. Other tests compare the
 * renderer's world box with one worked out afresh from mesh and matrix, or destroy objects from a
 * handler while a pass is running.
 */
#include <gtest/gtest.h>

#include <utility>

#include "TestContext.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/mesh/Mesh.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Screen.h"

namespace {

using engine::Vector3;

// Counts both messages and, when a test asks for it, destroys its own object or another one from
// inside the handler, which puts a destruction in the middle of a pass.
class VisibilityProbe : public engine::Behaviour {
public:
    int becameVisible = 0;
    int becameInvisible = 0;
    bool destroyObjectWhenSeen = false;
    bool handledAfterDestroying = false;
    engine::GameObject* destroyWhenSeen = nullptr;

    void OnBecameVisible() override {
        ++becameVisible;
        // The pointer is cleared before the call, so a handler that runs again does not destroy
        // the same object twice.
        if (destroyWhenSeen) engine::World::Current().DestroyImmediate(std::exchange(destroyWhenSeen, nullptr));
        if (destroyObjectWhenSeen) {
            engine::World::Current().DestroyImmediate(gameObject());
            // A component outlives its own destruction until the moment returns, as in every
            // other moment; the sanitizer build sees a write to freed memory otherwise.
            handledAfterDestroying = true;
        }
    }
    void OnBecameInvisible() override { ++becameInvisible; }
};

// Default camera at the origin looking along +Z (60 degrees, 16:9, planes 0.3 and 1000); at
// distance d the right edge of the view is at x = d tan30 16/9 = 1.0264 d.
class VisibilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Done before the camera is made, so that a screen state left by another test cannot reach
        // the view edges the cases are worked out for.
        engine::Screen::Reset();
        camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    }
    void TearDown() override { engine::Screen::Reset(); }

    // Centres the cube on the position, so it reaches size / 2 each way. The probe member then
    // points at the newest cube's probe, so a test with two cubes has to set up or save the first
    // probe before it calls this again.
    engine::MeshRenderer* MakeCube(const Vector3& position, float size = 1.0f) {
        engine::GameObject* object = engine::GameObject::Create("Cube");
        object->transform()->position(position);
        object->AddComponent<engine::MeshFilter>()->sharedMesh = engine::Mesh::Cube(size);
        probe = object->AddComponent<VisibilityProbe>();
        return object->AddComponent<engine::MeshRenderer>();
    }

    engine::testing::TestContext context;
    engine::Camera* camera = nullptr;
    VisibilityProbe* probe = nullptr;
};

TEST_F(VisibilityTest, LeavingAndReturningSendsEachMomentOnce) {
    engine::MeshRenderer* renderer = MakeCube({0.0f, 0.0f, 10.0f});
    EXPECT_FALSE(renderer->isVisible());
    // Three ticks at each place give three passes in the same state; a count above one would mean
    // that the message goes out for being visible and not for becoming visible.
    context.Tick(3);
    EXPECT_TRUE(renderer->isVisible());
    EXPECT_EQ(probe->becameVisible, 1);
    EXPECT_EQ(probe->becameInvisible, 0);

    renderer->transform()->position({100.0f, 0.0f, 10.0f});
    context.Tick(3);
    EXPECT_FALSE(renderer->isVisible());
    EXPECT_EQ(probe->becameVisible, 1);
    EXPECT_EQ(probe->becameInvisible, 1);

    renderer->transform()->position({0.0f, 0.0f, 10.0f});
    context.Tick(3);
    EXPECT_TRUE(renderer->isVisible());
    EXPECT_EQ(probe->becameVisible, 2);
    EXPECT_EQ(probe->becameInvisible, 1);
}

TEST_F(VisibilityTest, BoxMeetsTheViewVolume) {
    struct Case {
        const char* what;
        Vector3 position;
        bool perspectiveSees;
    };
    // Each cube reaches half a unit around its position, and its box decides, not its centre. At x
    // = 11.5 the nearest side is x = 11, past the edge at 10.777. At z = -0.21 the cube reaches z
    // = 0.29, short of the near plane at 0.3. At z = 1000.4 it begins at 999.9, just inside the
    // far plane. The underside of the cube at y = 7 is 6.5, above the top edge, which at z = 10.5
    // is 10.5 tan30 = 6.06.
    const Case cases[] = {
        {"centred", {0.0f, 0.0f, 10.0f}, true},
        // Spans x 10.2..11.2 and z 9.5..10.5; the edge at z 10.5 is x 10.777.
        {"centre outside, corner inside", {10.7f, 0.0f, 10.0f}, true},
        {"just past the right edge", {11.5f, 0.0f, 10.0f}, false},
        {"behind the camera", {0.0f, 0.0f, -10.0f}, false},
        {"closer than the near plane", {0.0f, 0.0f, -0.21f}, false},
        {"across the far plane", {0.0f, 0.0f, 1000.4f}, true},
        {"beyond the far plane", {0.0f, 0.0f, 1001.0f}, false},
        {"above the top edge", {0.0f, 7.0f, 10.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::MeshRenderer* renderer = MakeCube(c.position);
        context.Tick();
        EXPECT_EQ(renderer->isVisible(), c.perspectiveSees);
        EXPECT_EQ(probe->becameVisible, c.perspectiveSees ? 1 : 0);
        // The cube goes before the next case, so one cube is in the world at a time and the next
        // probe starts from zero.
        context.world().DestroyImmediate(renderer->gameObject());
    }
}

TEST_F(VisibilityTest, OrthographicViewIsABox) {
    camera->orthographic = true;
    struct Case {
        float x;
        bool seen;
    };
    // Half width 5 (16/9) = 8.889; a unit cube at x reaches down to x - 0.5.
    for (const Case& c : {Case{9.3f, true}, Case{9.5f, false}, Case{-9.3f, true}, Case{-9.5f, false}}) {
        SCOPED_TRACE(c.x);
        // At z = 500 a perspective view would reach x = 513 and see all four cubes, so the two
        // rejected ones show that depth no longer widens the view. The cube at 9.3 begins at 8.8,
        // inside the half width; the one at 9.5 begins at 9.0, outside.
        engine::MeshRenderer* renderer = MakeCube({c.x, 0.0f, 500.0f});
        context.Tick();
        EXPECT_EQ(renderer->isVisible(), c.seen);
        context.world().DestroyImmediate(renderer->gameObject());
    }
}

TEST_F(VisibilityTest, SwitchedOffRendererTurnsInvisibleAtTheNextPass) {
    engine::MeshRenderer* renderer = MakeCube({0.0f, 0.0f, 10.0f});
    context.Tick();
    ASSERT_EQ(probe->becameVisible, 1);

    renderer->enabled(false);
    // Switching off changes neither the flag nor the count by itself; the next pass does both. The
    // second tick shows that the message is not repeated.
    EXPECT_TRUE(renderer->isVisible());
    context.Tick(2);
    EXPECT_FALSE(renderer->isVisible());
    EXPECT_EQ(probe->becameInvisible, 1);

    renderer->enabled(true);
    context.Tick();
    EXPECT_EQ(probe->becameVisible, 2);

    // Deactivating the object still tells its components that it left the view.
    renderer->gameObject()->SetActive(false);
    context.Tick(2);
    EXPECT_FALSE(renderer->isVisible());
    EXPECT_EQ(probe->becameInvisible, 2);

    renderer->gameObject()->SetActive(true);
    context.Tick();
    EXPECT_EQ(probe->becameVisible, 3);
}

TEST_F(VisibilityTest, AnyEnabledCameraCounts) {
    engine::MeshRenderer* renderer = MakeCube({0.0f, 0.0f, -10.0f});
    context.Tick();
    EXPECT_FALSE(renderer->isVisible());

    engine::GameObject* rear = engine::GameObject::Create("Rear camera");
    // Half a turn about Y makes this camera look along -Z, where the cube stands behind the first
    // camera.
    rear->transform()->rotation(engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
    auto* rearCamera = rear->AddComponent<engine::Camera>();
    context.Tick();
    EXPECT_TRUE(renderer->isVisible());

    rearCamera->enabled(false);
    context.Tick();
    EXPECT_FALSE(renderer->isVisible());
    EXPECT_EQ(probe->becameVisible, 1);
    EXPECT_EQ(probe->becameInvisible, 1);

    // The cube now stands right in front of the first camera, so if a disabled camera still
    // counted, the cube would turn visible here.
    camera->enabled(false);
    renderer->transform()->position({0.0f, 0.0f, 10.0f});
    context.Tick();
    EXPECT_FALSE(renderer->isVisible());
}

TEST_F(VisibilityTest, NothingToDrawIsNeverVisible) {
    engine::MeshRenderer* renderer = MakeCube({0.0f, 0.0f, 10.0f});
    // The renderer stays enabled and in the middle of the view, so the missing mesh alone has to
    // keep it unseen and its object without a message.
    renderer->GetComponent<engine::MeshFilter>()->sharedMesh = nullptr;
    context.Tick();
    EXPECT_FALSE(renderer->isVisible());
    EXPECT_EQ(probe->becameVisible, 0);
}

TEST_F(VisibilityTest, MeshBoundsFollowTheObjectsTransform) {
    // A unit cube stretched to 2 along its own x, then turned 90 degrees about Y so that its
    // x runs along world -Z.
    engine::MeshRenderer* renderer = MakeCube({3.0f, 0.0f, 0.0f});
    renderer->transform()->localScale({2.0f, 1.0f, 1.0f});
    renderer->transform()->rotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // The stretch gives half extents of (1, 0.5, 0.5), and the turn swaps those of x and z: 0.5
    // around x = 3 and 1 around z = 0. Were the turn applied before the scale, world x would be
    // the long side.
    const engine::Bounds box = renderer->bounds();
    EXPECT_EQ(box.min, Vector3(2.5f, -0.5f, -1.0f));
    EXPECT_EQ(box.max, Vector3(3.5f, 0.5f, 1.0f));
}

// The box the eight corners of the mesh's own box give through the object's current matrix,
// worked out afresh.
engine::Bounds FreshBox(const engine::MeshRenderer& renderer) {
    const engine::Bounds local = renderer.GetComponent<engine::MeshFilter>()->sharedMesh->bounds();
    const engine::Matrix4x4 toWorld = renderer.transform()->localToWorldMatrix();
    // Both ends start at corner 0, the transformed minimum, so the loop can begin at 1. A box
    // started from zero would take in the world's origin as well.
    engine::Bounds box{toWorld.MultiplyPoint3x4(local.min), toWorld.MultiplyPoint3x4(local.min)};
    // Bits 0, 1 and 2 of the number choose the maximum on x, y and z: corner 5 is binary 101, so
    // maximum x and z with minimum y. All eight are needed, because after a rotation the two
    // opposite local corners may no longer span the box.
    for (int corner = 1; corner < 8; ++corner)
        box.Encapsulate(
            toWorld.MultiplyPoint3x4({corner & 1 ? local.max.x : local.min.x, corner & 2 ? local.max.y : local.min.y,
                                      corner & 4 ? local.max.z : local.min.z}));
    return box;
}

// Every change a renderer's world box follows, made after a pass has cached the box. Each one
// takes the cube into or out of the view (edges at x = +-10.26 and y = +-5.77 at z = 10), so a
// pass that kept the old box also gets the visibility wrong.
TEST_F(VisibilityTest, CachedBoxFollowsEveryChangeOfTransformOrMesh) {
    using engine::Transform;
    using Change = void (*)(engine::MeshRenderer&, Transform & parent, Transform & other);
    // The change is a plain function pointer, so the lambdas below can capture nothing and receive
    // the cube, its parent and a spare transform as arguments.
    struct Case {
        const char* name;
        bool startsInView;  // the cube starts at x = 8 (in view) or at x = 12 (out of it)
        Change change;
    };
    // The cube starts under a parent at x = 0, with the other transform at x = -20. Moving the
    // parent to 12 puts the cube at 12 + 8 = 20. In the grandparent case the parent stays 20 to
    // the right of the other, so moving that to -8 puts the parent at 12 and the cube at 20.
    // Keeping local x = 8 under the other gives -12, out on the left. The quarter turn takes x = 8
    // to y = 8, above the view, and the doubled scale takes it to x = 16.
    const Case cases[] = {
        {"move", true,
         [](engine::MeshRenderer& r, Transform&, Transform&) {
             r.transform()->Translate({12, 0, 0});
         }},
        {"parent's move", true,
         [](engine::MeshRenderer&, Transform& parent, Transform&) {
             parent.position({12, 0, 10});
         }},
        {"grandparent's move", true,
         [](engine::MeshRenderer&, Transform& parent, Transform& other) {
             parent.SetParent(&other);
             other.position({-8, 0, 10});
         }},
        {"re-parent keeping local values", true,
         [](engine::MeshRenderer& r, Transform&, Transform& other) { r.transform()->SetParent(&other, false); }},
        {"parent's rotation", true,
         [](engine::MeshRenderer&, Transform& parent, Transform&) {
             parent.Rotate({0, 0, 90});
         }},
        {"parent's scale", true,
         [](engine::MeshRenderer&, Transform& parent, Transform&) {
             parent.localScale({2, 2, 2});
         }},
        {"own scale", false,
         [](engine::MeshRenderer& r, Transform&, Transform&) {
             r.transform()->localScale({6, 1, 1});
         }},
        {"another mesh", false,
         [](engine::MeshRenderer& r, Transform&, Transform&) {
             r.GetComponent<engine::MeshFilter>()->sharedMesh = engine::Mesh::Cube(6.0f);
         }},
        {"vertices edited", false,
         [](engine::MeshRenderer& r, Transform&, Transform&) {
             // At six times its size the cube at x = 12 reaches back to 12 - 3 = 9, inside the
             // edge, as in the two cases above. The vertices are written in place here, so
             // MarkModified has to follow to report the edit.
             engine::Mesh* mesh = r.GetComponent<engine::MeshFilter>()->sharedMesh.Get();
             for (Vector3& vertex : mesh->vertices) vertex = vertex * 6.0f;
             mesh->MarkModified();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* parent = engine::GameObject::Create("Parent")->transform();
        parent->position({0.0f, 0.0f, 10.0f});
        Transform* other = engine::GameObject::Create("Other")->transform();
        other->position({-20.0f, 0.0f, 10.0f});
        engine::MeshRenderer* renderer = MakeCube({c.startsInView ? 8.0f : 12.0f, 0.0f, 10.0f});
        renderer->transform()->SetParent(parent);
        // This pass gives the renderer a box to cache and settles the starting state; without it
        // the change would come before there was anything to go stale.
        context.Tick();
        ASSERT_EQ(renderer->isVisible(), c.startsInView);

        c.change(*renderer, *parent, *other);
        context.Tick();
        const engine::Bounds fresh = FreshBox(*renderer);
        EXPECT_NE(renderer->isVisible(), c.startsInView);
        // Asks the camera directly about the fresh box, so the pass and a plain test of the right
        // box have to agree.
        EXPECT_EQ(renderer->isVisible(), camera->IsVisible(fresh));
        const engine::Bounds cached = renderer->bounds();
        // The two boxes can be reached through differently rounded steps, so they are compared
        // within a small tolerance and not for equality.
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(cached.min[axis], fresh.min[axis], 1e-4f) << "axis " << axis;
            EXPECT_NEAR(cached.max[axis], fresh.max[axis], 1e-4f) << "axis " << axis;
        }
        // By now the cube hangs under one of these two, depending on the change, so both go before
        // the next case. The parent goes first because in the grandparent case it is itself a
        // child of the other.
        engine::World::Current().DestroyImmediate(parent->gameObject());
        engine::World::Current().DestroyImmediate(other->gameObject());
    }
}

// A renderer moved while switched off is seen where it is when it is switched on again.
TEST_F(VisibilityTest, RendererMovedWhileDisabledIsSeenWhereItIs) {
    engine::MeshRenderer* renderer = MakeCube({0.0f, 0.0f, 10.0f});
    context.Tick();
    ASSERT_TRUE(renderer->isVisible());
    // The order of the rounds matters. The first disables the renderer at x = 0 and moves it to
    // 30, out of view, so a stale box would make it visible again. The second starts from there,
    // deactivates the object and brings it back to 0, so a stale box would keep it hidden. That is
    // why the expected visibility equals switchObject.
    for (const bool switchObject : {false, true}) {
        SCOPED_TRACE(switchObject ? "object deactivated" : "renderer disabled");
        const auto enable = [&](bool on) {
            if (switchObject)
                renderer->gameObject()->SetActive(on);
            else
                renderer->enabled(on);
        };
        enable(false);
        context.Tick();
        EXPECT_FALSE(renderer->isVisible());
        renderer->transform()->position({switchObject ? 0.0f : 30.0f, 0.0f, 10.0f});
        enable(true);
        context.Tick();
        EXPECT_EQ(renderer->isVisible(), switchObject) << "seen at x = " << renderer->transform()->position().x;
        EXPECT_EQ(renderer->bounds().min, renderer->transform()->position() - Vector3(0.5f, 0.5f, 0.5f));
    }
}

TEST_F(VisibilityTest, HandlerDestroyingItsObjectSkipsNoOne) {
    engine::MeshRenderer* first = MakeCube({-1.0f, 0.0f, 10.0f});
    probe->destroyObjectWhenSeen = true;
    // The Ref can still be asked whether its object lives after the tick, when the plain pointer
    // to the renderer must no longer be used.
    engine::Ref<engine::GameObject> firstObject = first->gameObject();
    MakeCube({1.0f, 0.0f, 10.0f});
    VisibilityProbe* secondProbe = probe;

    // The first cube is destroyed inside its own message, and the second must still get its
    // message in this same pass. The tick after that shows it is not sent again.
    context.Tick();
    EXPECT_FALSE(firstObject.IsLive());
    EXPECT_EQ(secondProbe->becameVisible, 1);
    context.Tick();
    EXPECT_EQ(secondProbe->becameVisible, 1);
}

TEST_F(VisibilityTest, HandlerDestroyingTheCameraFinishesThePassWithTheViewItBeganWith) {
    MakeCube({-1.0f, 0.0f, 10.0f});
    // Set before the next MakeCube, which makes the probe member point at the second cube's probe.
    probe->destroyWhenSeen = camera->gameObject();
    MakeCube({1.0f, 0.0f, 10.0f});
    VisibilityProbe* secondProbe = probe;

    // The camera goes while this pass is running, yet the second cube is still judged by it; the
    // loss shows one pass later.
    context.Tick();
    EXPECT_EQ(secondProbe->becameVisible, 1);
    context.Tick();
    EXPECT_EQ(secondProbe->becameInvisible, 1) << "no camera is left to see it";
}

}  // namespace
