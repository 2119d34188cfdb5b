/*
 * Checks that a project's layer matrix decides which bodies collide and which triggers take
 * notice. Both tests write a project file into a temporary folder and load it through the context
 * before they build any objects, then advance time with Tick and look at resting heights or
 * recorded trigger notes. The expected results follow from the matrix rows in UseProject, so
 * changing a row there means changing the expectations as well.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "TestContext.h"
#include "engine/core/World.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/scene/AssetDatabase.h"

namespace engine::testing {
namespace {

// A project whose physics has gravity -4 and a matrix in which layer 8 meets only layer 0, layer
// 9 meets everything but layer 8, and the other rows are missing (they meet everything).
void UseProject(TestContext& context, const TempFolder& folder) {
    // A row's index in the matrix is its layer, and bit n of the row stands for layer n. Row 8 is
    // 1, so only bit 0 is set; row 9 is -257, which equals ~256, so only bit 8 is clear.
    std::ofstream(folder.path() / "project.json") << R"({
        "format": 1,
        "layers": ["Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "Player", "Ground", "Zone"],
        "physics": { "gravity": [0, -4, 0], "layerCollisionMatrix": [-1, -1, -1, -1, -1, -1, -1, -1, 1, -257] }
    })";
    context.UseAssets(folder.path());
}

TEST(LayerTest, TheProjectsMatrixDecidesWhichLayersCollide) {
    TestContext context;
    TempFolder folder;
    UseProject(context, folder);
    // The streamed text is evaluated only when the assertion fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(context.log().Lines().empty()) << context.log().Lines().front().text;
    Physics3DWorld& physics = World::Current().GetOrAddSystem<Physics3DWorld>();
    EXPECT_TRUE(physics.gravity() == Vector3(0, -4, 0));
    EXPECT_TRUE(physics.LayersCollide(8, 0));
    EXPECT_FALSE(physics.LayersCollide(8, 9));
    EXPECT_FALSE(physics.LayersCollide(9, 8));
    EXPECT_TRUE(physics.LayersCollide(9, 9));
    EXPECT_FALSE(physics.LayersCollide(8, 8));
    EXPECT_TRUE(physics.LayersCollide(10, 0)) << "a missing row meets every layer";

    const struct {
        int ballLayer;
        int floorLayer;
        bool lands;
    } cases[] = {{8, 0, true}, {8, 9, false}, {9, 8, false}, {9, 9, true}, {0, 10, true}};
    std::vector<GameObject*> balls;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const float x = 10.0f * static_cast<float>(i);
        // Columns stand 10 apart and floors are 4 wide, so a ball can meet only the floor of its
        // own case.
        GameObject* floor = MakeObject("Floor", Vector3(x, -0.5f, 0), Quaternion::identity(), cases[i].floorLayer);
        AddBox(floor, Vector3(4, 1, 4));
        GameObject* ball = MakeObject("Ball", Vector3(x, 1, 0), Quaternion::identity(), cases[i].ballLayer);
        AddSphere(ball, 0.5f);
        AddBody(ball);
        balls.push_back(ball);
    }
    // A ball that lands rests with its centre one radius above the floor, at 0.5. One that passes
    // has to fall from 1 to below -1, and 2 units at gravity 4 take a second, so the ticks must
    // cover more than that.
    context.Tick(60);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const float y = balls[i]->transform()->position().y;
        if (cases[i].lands)
            EXPECT_NEAR(y, 0.5f, 0.01f);
        else
            EXPECT_LT(y, -1.0f);
    }
}

TEST(LayerTest, TheMatrixFiltersTriggersAndCanChangeAtRunTime) {
    TestContext context;
    TempFolder folder;
    UseProject(context, folder);
    std::vector<TriggerNote> notes;
    GameObject* zone = MakeObject("Zone", Vector3::zero(), Quaternion::identity(), 9);
    AddBox(zone, Vector3(4, 4, 4), true);
    Record(zone, notes);
    GameObject* player = MakeObject("Player", Vector3::zero(), Quaternion::identity(), 8);
    AddSphere(player, 0.5f);
    // Without gravity the player stays in the middle of the zone, so only a change of layers can
    // cause a note.
    AddBody(player, 1.0f, false);
    context.Tick(2);
    EXPECT_TRUE(notes.empty()) << "layers 8 and 9 do not meet";

    // Layer 0 meets layer 9, so the overlap that existed all along becomes an Enter on the next
    // tick, though nothing moved.
    player->layer(0);
    context.Tick(1);
    EXPECT_EQ(Texts(notes), (std::vector<std::string>{"Zone Enter Player"}));
    // The pair is set as (0, 9) and read back as (9, 0): the order of the layers does not matter.
    // The next tick ends the overlap with an Exit.
    Physics3D::IgnoreLayerCollision(0, 9);
    EXPECT_TRUE(Physics3D::GetIgnoreLayerCollision(9, 0));
    context.Tick(1);
    EXPECT_EQ(Texts(notes), (std::vector<std::string>{"Zone Enter Player", "Zone Exit Player"}));
    // Rays take only their own mask: the matrix does not hide the zone from them.
    RaycastHit3D hit;
    ASSERT_TRUE(Physics3D::Raycast(Vector3(0, 10, 0), Vector3::down(), 20.0f, 1 << 9, hit));
    EXPECT_EQ(hit.collider->gameObject(), zone);
}

}  // namespace
}  // namespace engine::testing
