#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GunTestScene.h"
#include "TestContext.h"
#include "engine/math/Quaternion.h"

namespace combat_testing {
namespace {

using engine::Quaternion;
using QuorvelGameKit::BulletTopdown2D;
using QuorvelGameKit::GunTopdown2D;

// The gun, turned 30 degrees about Z, points its right axis at (cos 30, sin 30). An unturned
// bullet flies that way; one whose template is turned 90 degrees keeps that turn and so flies
// along the direction turned by 90 degrees, as its step is taken in its own axes.
TEST(GunTopdown2DTest, GivesTheBulletTheGunsRightAxisTakenInTheBulletsOwnAxes) {
    const float c = 0.8660254f, s = 0.5f;
    struct Case {
        float bulletTurn;
        Vector3 after;  // position after 10 frames of 0.02 s at 10 units per second, from the muzzle
    };
    for (const Case& k : {Case{0.0f, Vector3(2 * c, 2 * s, 0)}, Case{90.0f, Vector3(-2 * s, 2 * c, 0)}}) {
        SCOPED_TRACE(k.bulletTurn);
        engine::testing::TestContext context;
        MakePool();
        GunRig<GunTopdown2D> rig;
        rig.gun->transform()->rotation(Quaternion::Euler(0, 0, 30));
        rig.muzzle->transform()->rotation(Quaternion::Euler(0, 0, 70));  // the muzzle's turn plays no part
        rig.bullet->transform()->rotation(Quaternion::Euler(0, 0, k.bulletTurn));
        rig.gun->Shoot();
        ASSERT_EQ(Pooled("Shell").size(), 1u);
        GameObject* bullet = Pooled("Shell")[0];
        const Vector3 start = rig.muzzle->transform()->position();
        EXPECT_EQ(bullet->transform()->position(), start);
        EXPECT_EQ(bullet->transform()->rotation(), Quaternion::Euler(0, 0, k.bulletTurn)) << "rotation untouched";
        const Vector3 direction = bullet->GetComponent<BulletTopdown2D>()->_direction;
        EXPECT_NEAR(direction.x, c, 1e-5f);
        EXPECT_NEAR(direction.y, s, 1e-5f);
        EXPECT_NEAR(direction.z, 0.0f, 1e-5f);

        context.Tick(10);
        const Vector3 moved = bullet->transform()->position() - start;
        EXPECT_NEAR(moved.x, k.after.x, 1e-4f);
        EXPECT_NEAR(moved.y, k.after.y, 1e-4f);
        EXPECT_NEAR(moved.z, k.after.z, 1e-4f);
    }
}

TEST(GunTopdown2DTest, ATemplateWithoutBulletTopdown2DIsWarnedAboutAndItsBulletsArePlacedWithoutADirection) {
    engine::testing::TestContext context;
    MakePool();
    GunRig<GunTopdown2D> rig(Vector3(3, 0, 0));
    engine::Object::DestroyImmediate(rig.bullet->GetComponent<BulletTopdown2D>());
    std::vector<std::string> warnings;
    rig.gun->CollectWarnings(warnings);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("BulletTopdown2D"), std::string::npos) << warnings[0];

    rig.gun->Shoot();
    rig.gun->Shoot();
    ASSERT_EQ(Pooled("Shell").size(), 2u);
    for (GameObject* bullet : Pooled("Shell"))
        EXPECT_EQ(bullet->transform()->position(), rig.muzzle->transform()->position());
    EXPECT_EQ(rig.shotFrames.size(), 2u) << "the shots happened";
    const auto lines = context.log().Texts(engine::LogLevel::Warning);
    ASSERT_EQ(lines.size(), 1u) << "one line for two such shots";
    EXPECT_NE(lines[0].find("no BulletTopdown2D"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace combat_testing
