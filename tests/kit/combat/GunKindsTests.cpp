// The rules both guns share, run on each: automatic fire, the visibility gate, the faults of
// their settings, and the pool round trip of their bullets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GunTestScene.h"
#include "TestContext.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Screen.h"

namespace combat_testing {
namespace {

using QuorvelGameKit::Gun;
using QuorvelGameKit::GunTopdown2D;

// Fixture for the tests that are run once for each gun type. Tests that walk a table make a local
// context per row, which hides this one; the others reach it through this->, since the base class
// depends on the type parameter.
template <typename G>
class GunKindTest : public ::testing::Test {
protected:
    GunKindTest() : context(0.0625f) {}  // exact in binary, so periods fall on frames exactly
    // Screen is reset through a static call, as its state does not belong to the context and would
    // otherwise carry over to the next test.
    ~GunKindTest() override { engine::Screen::Reset(); }

    engine::testing::TestContext context;
};

using GunKinds = ::testing::Types<Gun, GunTopdown2D>;
TYPED_TEST_SUITE(GunKindTest, GunKinds);

// With a period of 0.25 s, frame 1 fires and counts the first 1/16 s, frame 4 brings the count to
// 0.25, frame 5 resets it and frame 6 fires. Shots are therefore five frames apart, not four.
TYPED_TEST(GunKindTest, AutoFireComesOnTheFirstFrameThenOncePerPeriodPlusAFrame) {
    struct Case {
        const char* what;
        bool automatic;
        float period;
        std::vector<int> shotFrames;  // over frames 1..12
    };
    // Frame time 1/16 s: a period of 1/4 s fills in four frames, the fifth resets the count.
    const std::vector<Case> cases = {
        {"a quarter second", true, 0.25f, {1, 6, 11}},
        {"a period of 0 never fires", true, 0.0f, {}},
        {"a negative period never fires", true, -1.0f, {}},
        {"Auto off", false, 0.25f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::testing::TestContext context(0.0625f);
        MakePool();
        GunRig<TypeParam> rig;
        rig.gun->Auto = c.automatic;
        // Switches the visibility gate off; this rig has no renderer and the world no camera, so
        // the gun would otherwise never fire by itself.
        rig.gun->ShootOutsideTheCamera = true;
        rig.gun->_FireRate = Constant(c.period);
        context.Tick(12);
        EXPECT_EQ(rig.shotFrames, c.shotFrames);
        // Twelve frames are 0.75 s, far below the default lifetime of 10 s, so no bullet has ended
        // and been reused, and copies equal shots.
        EXPECT_EQ(Pooled("Shell").size(), c.shotFrames.size()) << "every bullet still flies: one copy each";
    }
}

// The default camera looks along +Z from the origin.
TYPED_TEST(GunKindTest, WithoutShootOutsideTheCameraItFiresOnItsOwnOnlyWhileVisible) {
    MakePool();
    GunRig<TypeParam> rig(Vector3(0, 0, 10));
    rig.gun->Auto = true;
    rig.gun->_FireRate = Constant(0.25f);
    // The gun needs something to draw before a camera can see it.
    rig.AddRenderer();
    this->context.Tick(10);
    EXPECT_FALSE(rig.gun->IsVisible);
    EXPECT_TRUE(rig.shotFrames.empty()) << "never seen: no camera yet";
    rig.gun->Shoot();
    EXPECT_EQ(rig.shotFrames.size(), 1u) << "Shoot fires on request all the same";
    EXPECT_EQ(Pooled("Shell").size(), 1u);

    // Drops the requested shot, so the list holds automatic ones only from here on.
    rig.shotFrames.clear();
    engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    // Visibility is settled after the frame's updates, so frame 11 still does not fire and frame
    // 12 is the first that may.
    this->context.Tick();  // frame 11: seen at the end of it
    EXPECT_TRUE(rig.gun->IsVisible);
    this->context.Tick(3);  // frames 12-14
    EXPECT_EQ(rig.shotFrames, std::vector<int>{12});

    // Frame 15 is still allowed (the gun was seen at the last pass) and counts to the period.
    rig.gun->transform()->position(Vector3(100, 0, 10));
    this->context.Tick();
    EXPECT_FALSE(rig.gun->IsVisible);
    // Frames 12 to 15 each added 1/16 s. The sum is exact in binary, so plain equality is enough.
    EXPECT_EQ(rig.gun->_fireRateTang, 0.25f);
    this->context.Tick(20);  // frames 16-35
    EXPECT_EQ(rig.shotFrames, std::vector<int>{12}) << "out of view: no automatic fire";
    EXPECT_EQ(rig.gun->_fireRateTang, 0.25f) << "the count is kept while it may not fire";

    // Seen again at the end of frame 36; frame 37 resets the kept count, frame 38 fires.
    rig.gun->transform()->position(Vector3(0, 0, 10));
    // During frame 36 the gun still counts as unseen, which is why the reset waits for frame 37.
    this->context.Tick(3);
    EXPECT_EQ(rig.shotFrames, (std::vector<int>{12, 38}));
}

// One way to break a working rig and what must follow from it.
template <typename G>
struct Fault {
    const char* what;
    bool withPool;
    void (*apply)(GunRig<G>& rig);
    const char* warning;  // a fragment of the one warning CollectWarnings gives
    bool shoots;          // whether Shoot still fires (the fault is a warning only)
};

template <typename G>
void MakeCollidersSolid(GunRig<G>& rig) {
    // Only one of the two lookups finds a collider, depending on the gun's dimension. The trigger
    // flag is a field on the 3D collider and a setter on the 2D one.
    if (auto* collider = rig.bullet->template GetComponent<engine::Collider3D>()) collider->isTrigger = false;
    if (auto* collider = rig.bullet->template GetComponent<engine::Collider2D>()) collider->isTrigger(false);
}

TYPED_TEST(GunKindTest, AFaultySettingIsWarnedAboutAndMakesShootANoOpLoggedOnce) {
    using Rig = GunRig<TypeParam>;
    const Fault<TypeParam> faults[] = {
        {"no PoolManager", false, [](Rig&) {}, "PoolManager", false},
        {"_firePoint unset", true, [](Rig& rig) { rig.gun->_firePoint.Reset(); }, "_firePoint", false},
        {"_firePoint destroyed", true, [](Rig& rig) { engine::Object::DestroyImmediate(rig.muzzle); }, "_firePoint",
         false},
        {"_BulletPrefab unset", true, [](Rig& rig) { rig.gun->_BulletPrefab.Constance.Reset(); }, "_BulletPrefab",
         false},
        {"a template without a trigger collider", true, MakeCollidersSolid<TypeParam>, "trigger collider", true},
    };
    for (const Fault<TypeParam>& f : faults) {
        SCOPED_TRACE(f.what);
        engine::testing::TestContext context(0.0625f);
        if (f.withPool) MakePool();
        Rig rig;
        // Applied to a complete rig, so exactly one thing is wrong and exactly one warning is due.
        f.apply(rig);
        std::vector<std::string> warnings;
        rig.gun->CollectWarnings(warnings);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(f.warning), std::string::npos) << warnings[0];

        // Three calls in a row, so a gun that logged every failed shot would leave three lines.
        // The warning-only fault gives three shots with a copy each, as no bullet ends in between.
        for (int shot = 0; shot < 3; ++shot) rig.gun->Shoot();
        context.Tick(2);
        EXPECT_EQ(rig.shotFrames.size(), f.shoots ? 3u : 0u);
        EXPECT_EQ(Pooled("Shell").size(), f.shoots ? 3u : 0u);
        const auto lines = context.log().Texts(engine::LogLevel::Warning);
        if (f.shoots) {
            EXPECT_TRUE(lines.empty());
        } else {
            ASSERT_EQ(lines.size(), 1u) << "one line for three failed shots";
            EXPECT_NE(lines[0].find("'Gun' does not shoot"), std::string::npos) << lines[0];
            EXPECT_NE(lines[0].find(f.warning), std::string::npos) << lines[0];
        }
    }
}

TYPED_TEST(GunKindTest, NamesItsBulletTemplateToThePoolChecks) {
    MakePool();
    GunRig<TypeParam> rig;
    std::vector<engine::GameObject*> templates;
    rig.gun->CollectPoolTemplates(templates);
    // The stored template itself is named, not a pooled copy.
    EXPECT_EQ(templates, std::vector<engine::GameObject*>{rig.bullet});
    templates.clear();
    rig.gun->_BulletPrefab.Constance.Reset();
    rig.gun->CollectPoolTemplates(templates);
    // An unset template adds nothing, not even a null entry.
    EXPECT_TRUE(templates.empty());
}

// The lifetime of 0.5 s is eight frames of 1/16 s: the bullet is still active after the eighth and
// off after the ninth. An age kept from the first flight would switch it off too early on the
// second.
TYPED_TEST(GunKindTest, ABulletThatEndedIsHandedOutAgainAtTheMuzzleWithAgeZero) {
    MakePool();
    GunRig<TypeParam> rig(Vector3(), 0.5f);
    rig.gun->Shoot();
    ASSERT_EQ(Pooled("Shell").size(), 1u);
    GameObject* first = Pooled("Shell")[0];
    this->context.Tick(9);  // 9/16 s: past its lifetime
    EXPECT_FALSE(first->activeSelf());

    rig.gun->Shoot();
    EXPECT_EQ(Pooled("Shell"), std::vector<GameObject*>{first}) << "the ended bullet comes back";
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform()->position(), rig.muzzle->transform()->position());
    // Starts at -1 so the check fails if neither bullet type is found; only the one matching the
    // gun is present.
    float age = -1.0f;
    if (auto* bullet = first->GetComponent<QuorvelGameKit::Bullet>()) age = bullet->_destroyTime;
    if (auto* bullet = first->GetComponent<QuorvelGameKit::BulletTopdown2D>()) age = bullet->_destroyTime;
    EXPECT_EQ(age, 0.0f);
    this->context.Tick(8);
    EXPECT_TRUE(first->activeSelf()) << "a full lifetime again";
}

}  // namespace
}  // namespace combat_testing
