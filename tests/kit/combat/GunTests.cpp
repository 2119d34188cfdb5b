#include <gtest/gtest.h>

#include <vector>

#include "GunTestScene.h"
#include "TestContext.h"
#include "engine/math/Quaternion.h"

namespace combat_testing {
namespace {

using engine::Quaternion;
using QuorvelGameKit::Gun;

// The bullet takes the muzzle's world pose, whatever it had, and so flies along the muzzle's
// forward axis; the event comes once the bullet is in place.
TEST(GunTest, ShootPlacesTheBulletOnTheMuzzleSoItFliesAlongTheMuzzlesForwardAxis) {
    engine::testing::TestContext context;
    MakePool();
    GunRig<Gun> rig(Vector3(1, 2, 3));
    rig.gun->transform()->rotation(Quaternion::Euler(0, 90, 0));  // the muzzle now faces +X at (2, 2, 3)
    rig.bullet->transform()->position(Vector3(-50, 0, 0));
    rig.bullet->transform()->rotation(Quaternion::Euler(0, 0, 45));
    std::vector<Vector3> seenAtEvent;
    rig.gun->ShootCallBackEvent.AddListener(
        [&] { seenAtEvent.push_back(Pooled("Shell").back()->transform()->position()); });

    rig.gun->Shoot();
    ASSERT_EQ(Pooled("Shell").size(), 1u);
    GameObject* bullet = Pooled("Shell")[0];
    EXPECT_EQ(bullet->transform()->position(), Vector3(2, 2, 3));
    EXPECT_EQ(bullet->transform()->rotation(), rig.muzzle->transform()->rotation());
    EXPECT_EQ(seenAtEvent, std::vector<Vector3>{Vector3(2, 2, 3)});

    context.Tick(10);  // 0.2 s at 10 units per second
    const Vector3 at = bullet->transform()->position();
    EXPECT_NEAR(at.x, 4.0f, 1e-4f);
    EXPECT_NEAR(at.y, 2.0f, 1e-4f);
    EXPECT_NEAR(at.z, 3.0f, 1e-4f);
}

}  // namespace
}  // namespace combat_testing
