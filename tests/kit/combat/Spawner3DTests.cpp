/*
 * Checks a spawner that scatters copies in a box and, with snapping on, takes their base height
 * from the ground a downward ray finds. Ground builds slabs with a known top, and SpawnOnce
 * replaces the random numbers with scripted draws, so positions can be worked out exactly. It also
 * switches its copy off again, which leaves that copy free for the next spawn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PoolTest.h"
#include "engine/core/Random.h"
#include "engine/physics3d/BoxCollider3D.h"
#include "kit/combat/Spawner3D.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kGroundLayer = 8;

class Spawner3DTest : public PoolTest {
protected:
    Spawner3DTest() {
        GameObject* object = GameObject::Create("Spawner");
        object->transform()->position({1.0f, 20.0f, 2.0f});
        spawner = object->AddComponent<Spawner3D>();
        spawner->_Object.Constance = tree;
        spawner->_Count.FloatValue = 1.0f;
        // Half extents of the box: copies land within 3 of the spawner's x, within 4 of its z, and
        // within 0.5 of the base height.
        spawner->_Offset.Constance = Vector3(3.0f, 0.5f, 4.0f);
        // The mask holds one bit per layer, so layer 8 is 1 << 8, not the number 8.
        spawner->_Mask = engine::LayerMask(1 << kGroundLayer);
    }

    // A slab whose top is at `top`, on the ground layer.
    static GameObject* Ground(float top, int layer = kGroundLayer) {
        GameObject* slab = GameObject::Create("Ground");
        slab->layer(layer);
        // The slab is 1 thick and positioned by its centre, so a top at 15 needs the centre at
        // 14.5.
        slab->transform()->position({0.0f, top - 0.5f, 0.0f});
        slab->AddComponent<engine::BoxCollider3D>()->size = Vector3(100.0f, 1.0f, 100.0f);
        return slab;
    }
    // Expects a count of 1 and three draws, for x, y and z. The last list entry is the copy just
    // placed only while the pool holds a single copy, which switching it off ensures for repeated
    // calls.
    Vector3 SpawnOnce(std::vector<float> draws) {
        engine::Random::ScriptDraws(std::move(draws));
        spawner->Spawn();
        GameObject* copy = manager->_Poollist.at(0)._list.back().Get();
        copy->SetActive(false);
        return copy->transform()->position();
    }

    GameObject* tree = Template("Tree");
    Spawner3D* spawner = nullptr;
};

TEST_F(Spawner3DTest, CopiesStandOnTheGroundBelowWithinTheBox) {
    Ground(15.0f);
    // Draws of 0 subtract the full offset: 1 - 3 = -2, 15 - 0.5 = 14.5 and 2 - 4 = -2. Draws of 1
    // add it: 4, 15.5 and 6.
    EXPECT_EQ(SpawnOnce({0.0f, 0.0f, 0.0f}), Vector3(-2.0f, 14.5f, -2.0f)) << "the low corner, drawn x, y, z";
    EXPECT_EQ(SpawnOnce({1.0f, 1.0f, 1.0f}), Vector3(4.0f, 15.5f, 6.0f));
    spawner->_Count.FloatValue = 20.0f;
    spawner->Spawn();
    for (const auto& copy : manager->_Poollist[0]._list) {
        const Vector3 at = copy->transform()->position();
        EXPECT_LE(std::abs(at.x - 1.0f), 3.0f);
        EXPECT_LE(std::abs(at.y - 15.0f), 0.5f);
        EXPECT_LE(std::abs(at.z - 2.0f), 4.0f);
        EXPECT_TRUE(copy->activeSelf());
    }
}

// The ray starts 10 above the spawner and is 50 long; it sees only the layers of the mask.
TEST_F(Spawner3DTest, WithoutGroundInReachTheCopiesKeepTheSpawnersHeight) {
    // With the spawner at 20 the ray runs from 30 down to -20. A top at -19.5 is just within reach
    // and one at -31 is not, while a top at 25 lies under the start and lifts the copy above the
    // spawner.
    const struct {
        const char* label;
        float groundTop;
        int layer;
        bool snap;
        float y;
    } cases[] = {
        {"ground 5 below", 15.0f, kGroundLayer, true, 15.0f},
        {"ground at the far end of the ray", -19.5f, kGroundLayer, true, -19.5f},
        {"ground out of reach", -31.0f, kGroundLayer, true, 20.0f},
        {"ground on a layer outside the mask", 15.0f, 0, true, 20.0f},
        {"snapping off", 15.0f, kGroundLayer, false, 20.0f},
        {"ground above the spawner, under the ray's start", 25.0f, kGroundLayer, true, 25.0f},
    };
    for (const auto& c : cases) {
        spawner->_RaycastYPos = c.snap;
        GameObject* ground = Ground(c.groundTop, c.layer);
        // Draws of 0.5 hit the middle of the box, so the vertical offset is 0 and y is the base
        // height itself.
        EXPECT_NEAR(SpawnOnce({0.5f, 0.5f, 0.5f}).y, c.y, 1e-4f) << c.label;
        // Gone at once, so the next case's ray cannot hit this slab.
        engine::Object::DestroyImmediate(ground);
    }
}

TEST_F(Spawner3DTest, AnEmptyMaskWithSnappingIsReported) {
    std::vector<std::string> warnings;
    spawner->CollectWarnings(warnings);
    EXPECT_TRUE(warnings.empty());
    spawner->_Mask = engine::LayerMask();
    spawner->CollectWarnings(warnings);
    EXPECT_EQ(warnings.size(), 1u);
    // The mask is still empty, but without snapping no ray needs it, so there is nothing to
    // report.
    spawner->_RaycastYPos = false;
    warnings.clear();
    spawner->CollectWarnings(warnings);
    EXPECT_TRUE(warnings.empty());
}

}  // namespace
}  // namespace QuorvelGameKit::testing
