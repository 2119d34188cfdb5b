// The rules all three bullets share, one table row per bullet class: every kind flies along
// world +X here (Bullet and Bullet2D by turning their flying object, BulletTopdown2D by its
// direction), so one set of numbers fits all.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CombatTestScene.h"
#include "TestContext.h"
#include "engine/math/Quaternion.h"
#include "engine/mesh/Mesh.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Screen.h"
#include "kit/combat/Bullet.h"
#include "kit/combat/Bullet2D.h"
#include "kit/combat/BulletTopdown2D.h"

namespace combat_testing {
namespace {

using namespace QuorvelGameKit;

// What collider a bullet is made with; every kind needs a trigger of its own dimension.
enum class Collider { Trigger, Solid, None, TriggerOfTheOtherDimension };

struct Settings {
    Collider collider = Collider::Trigger;
    bool hurtable = false;
    float damage = 3.0f;
    float speed = 10.0f;     // units per second
    float lifetime = 10.0f;  // seconds
};

// A bullet as a test sees it: the component, the object that flies and ends, and its age.
struct MadeBullet {
    engine::Component* bullet = nullptr;
    GameObject* flier = nullptr;
    const float* age = nullptr;
    float x() const { return flier->transform()->position().x; }
    bool active() const { return flier->activeSelf(); }
};

template <typename T>
void Configure(T* bullet, const Settings& s) {
    bullet->_TargetType = s.hurtable ? T::TargetType::Hurtable : T::TargetType::Damageble;
    bullet->_DamageValue = Constant(s.damage);
    bullet->_Speed = Constant(s.speed);
    bullet->_maxDestroyTime = Constant(s.lifetime);
}

void AddBulletCollider(GameObject* object, Dim dim, Collider collider) {
    const Dim other = dim == Dim::Two ? Dim::Three : Dim::Two;
    if (collider == Collider::Trigger) AddCollider(object, dim, true, 0.5f);
    if (collider == Collider::Solid) AddCollider(object, dim, false, 0.5f);
    if (collider == Collider::TriggerOfTheOtherDimension) AddCollider(object, other, true, 0.5f);
}

const engine::Quaternion kFacingPlusX = engine::Quaternion::Euler(0, 90, 0);

MadeBullet MakeBullet3D(const Vector3& at, const Settings& s) {
    GameObject* object = Place("Bullet", at);
    object->transform()->rotation(kFacingPlusX);
    AddBulletCollider(object, Dim::Three, s.collider);
    auto* bullet = object->AddComponent<Bullet>();
    Configure(bullet, s);
    return {bullet, object, &bullet->_destroyTime};
}

// The component and its collider sit on a child of the flying root.
MadeBullet MakeBullet2D(const Vector3& at, const Settings& s) {
    GameObject* root = Place("Bullet", at);
    root->transform()->rotation(kFacingPlusX);
    GameObject* body = Place("Body", at);
    body->transform()->SetParent(root->transform());
    AddBulletCollider(body, Dim::Two, s.collider);
    auto* bullet = body->AddComponent<Bullet2D>();
    Configure(bullet, s);
    bullet->_BulletObject.Constance = root;
    return {bullet, root, &bullet->_destroyTime};
}

MadeBullet MakeBulletTopdown2D(const Vector3& at, const Settings& s) {
    GameObject* object = Place("Bullet", at);
    AddBulletCollider(object, Dim::Two, s.collider);
    auto* bullet = object->AddComponent<BulletTopdown2D>();
    Configure(bullet, s);
    bullet->_direction = Vector3(1, 0, 0);
    return {bullet, object, &bullet->_destroyTime};
}

struct BulletKind {
    const char* name;
    Dim dim;
    MadeBullet (*make)(const Vector3& at, const Settings& s);
};

const BulletKind kKinds[] = {
    {"Bullet", Dim::Three, MakeBullet3D},
    {"Bullet2D", Dim::Two, MakeBullet2D},
    {"BulletTopdown2D", Dim::Two, MakeBulletTopdown2D},
};

class BulletKindTest : public ::testing::TestWithParam<BulletKind> {
protected:
    MadeBullet Make(const Settings& s, const Vector3& at = Vector3()) { return GetParam().make(at, s); }
};

struct CampCase {
    bool hurtable;
    const char* passed;   // the other camp's target, flown through
    const char* hitCall;  // the one call the first target of the camp gets
};

TEST_P(BulletKindTest, FliesThroughTheOtherCampAndEndsOnItsFirstTargetHittingItOnce) {
    const CampCase camps[] = {{true, "Enemy", "Hurt 3"}, {false, "Player", "Damage 3"}};
    for (const CampCase& camp : camps) {
        SCOPED_TRACE(camp.hurtable ? "Hurtable" : "Damageble");
        engine::testing::TestContext context;
        Calls calls;
        const Dim dim = GetParam().dim;
        auto target = [&](const char* name, float x, bool player) {
            if (player)
                Player(name, Vector3(x, 0, 0), dim, calls);
            else
                Enemy(name, Vector3(x, 0, 0), dim, calls);
        };
        // The other camp first; then two of the bullet's camp side by side, met in one step;
        // then one more behind them.
        target(camp.passed, 2.0f, !camp.hurtable);
        target("TwinA", 4.0f, camp.hurtable);
        target("TwinB", 4.0f, camp.hurtable);
        target("Behind", 6.0f, camp.hurtable);
        Settings s;
        s.hurtable = camp.hurtable;
        const MadeBullet made = Make(s);

        int frames = 0;
        while (calls.empty() && frames++ < 100) context.Tick();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_TRUE(calls[0] == std::string("TwinA ") + camp.hitCall ||
                    calls[0] == std::string("TwinB ") + camp.hitCall)
            << calls[0];
        EXPECT_FALSE(made.active()) << "inactive right after the hit";
        EXPECT_GT(made.x(), 3.0f);
        EXPECT_LT(made.x(), 3.5f) << "ended where it met the twins, having passed the other camp";
        context.Tick(50);
        EXPECT_EQ(calls.size(), 1u) << "one damage per bullet";
    }
}

TEST_P(BulletKindTest, EndsInTheFirstFrameItsAgeIsAboveItsLifetime) {
    engine::testing::TestContext context(0.0625f);  // exact in binary: 16 frames make 1 s
    Settings s;
    s.lifetime = 1.0f;
    const MadeBullet made = Make(s);
    context.Tick(16);
    EXPECT_TRUE(made.active()) << "an age equal to the lifetime is not above it";
    EXPECT_EQ(*made.age, 1.0f);
    EXPECT_FLOAT_EQ(made.x(), 10.0f);
    context.Tick();
    EXPECT_FALSE(made.active());
    EXPECT_FLOAT_EQ(made.x(), 10.625f) << "moved, then aged and ended in the same frame";
    context.Tick(5);
    EXPECT_FLOAT_EQ(made.x(), 10.625f);
}

TEST_P(BulletKindTest, StartsAtAgeZeroEachTimeItIsActivatedAgain) {
    engine::testing::TestContext context(0.0625f);
    Settings s;
    s.lifetime = 1.0f;
    const MadeBullet made = Make(s);
    context.Tick(5);
    made.flier->SetActive(false);
    made.flier->SetActive(true);
    EXPECT_EQ(*made.age, 0.0f) << "reset at activation, not at the next frame";
    context.Tick(16);
    EXPECT_TRUE(made.active());
    context.Tick();
    EXPECT_FALSE(made.active()) << "a full lifetime after the second activation";

    made.flier->transform()->position(Vector3());
    made.flier->SetActive(true);  // handed out again after it ended
    EXPECT_EQ(*made.age, 0.0f);
    context.Tick(16);
    EXPECT_TRUE(made.active());
    EXPECT_FLOAT_EQ(made.x(), 10.0f);
}

// The default camera sits at the origin looking along +Z; at depth 10 its right edge is at
// x = 10.26, so a 0.5-unit cube is out of view once its centre passes 10.52.
TEST_P(BulletKindTest, EndsWhenItsRendererLeavesTheViewButNotIfItWasNeverSeen) {
    engine::Screen::Reset();
    engine::testing::TestContext context;
    engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    Settings s;
    s.speed = 20.0f;
    s.lifetime = 3.0f;
    auto withRenderer = [](const MadeBullet& made) {
        GameObject* object = made.bullet->gameObject();
        object->AddComponent<engine::MeshFilter>()->sharedMesh = engine::Mesh::Cube(0.5f);
        object->AddComponent<engine::MeshRenderer>();
        return made;
    };
    const MadeBullet seen = withRenderer(Make(s, Vector3(0, 0, 10)));
    const MadeBullet unseen = withRenderer(Make(s, Vector3(100, 0, 10)));

    int frames = 0;
    while (seen.active() && frames++ < 100) context.Tick();
    EXPECT_GT(seen.x(), 10.52f);
    EXPECT_LT(seen.x(), 10.52f + 0.4f) << "ended in the frame it left the view";
    EXPECT_TRUE(unseen.active());
    context.Tick(145 - frames);
    EXPECT_TRUE(unseen.active()) << "a bullet never seen lives out its lifetime of 150 frames";
    context.Tick(10);
    EXPECT_FALSE(unseen.active());
    EXPECT_NEAR(unseen.x(), 160.0f, 0.5f);
    engine::Screen::Reset();
}

TEST_P(BulletKindTest, WarnsWithoutATriggerColliderOfItsDimension) {
    engine::testing::TestContext context;
    const std::pair<Collider, std::size_t> cases[] = {
        {Collider::Trigger, 0}, {Collider::Solid, 1}, {Collider::None, 1}, {Collider::TriggerOfTheOtherDimension, 1}};
    for (const auto& [collider, expected] : cases) {
        Settings s;
        s.collider = collider;
        std::vector<std::string> warnings;
        Make(s).bullet->CollectWarnings(warnings);
        EXPECT_EQ(warnings.size(), expected) << static_cast<int>(collider);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, BulletKindTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<BulletKind>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace combat_testing
