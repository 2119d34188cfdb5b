/*
 * Checks how GunHatch turns a separate hatch transform toward a direction. An Aimer on the same
 * object as the GunHatch calls Rotate from its Update, so each context tick makes one turning step
 * with that frame's time. The tests read the hatch part's world rotation afterwards: once against
 * hand-computed quaternions, once over several frames under a turned parent, and once with no
 * transform set. The hatch and direction must be given to the Aimer before the first tick.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CombatTestScene.h"
#include "TestContext.h"
#include "engine/math/Quaternion.h"
#include "kit/combat/GunHatch.h"

namespace combat_testing {
namespace {

using engine::Quaternion;

// The hatch's user: calls Rotate from its own Update, as a turret script would.
class Aimer : public engine::Behaviour {
public:
    // Must be set before the first tick, as Update uses it without a check.
    GunHatch* hatch = nullptr;
    Vector3 direction;
    void Update() override { hatch->Rotate(direction); }
};

constexpr float kS = 0.70710678f;  // sin 45 = cos 45

// One row is one frame: a start rotation, one Rotate call, and the expected result.
struct TurnCase {
    const char* what;
    Quaternion start;
    Vector3 direction;
    float moveSpeed;
    Quaternion after;  // hand-computed: normalise((1 - t) start + t target), t = 0.02 x speed
};

// Facing +X is 90 degrees about Y, (0, s, 0, s); facing -Z is 180 degrees, (0, 1, 0, 0).
const TurnCase kTurns[] = {
    // t 0.2: (0, 0.2s, 0, 0.8 + 0.2s) = (0, 0.141421, 0, 0.941421), length 0.951984. A spherical
    // step would give (0, 0.156434, 0, 0.987688), 18 degrees instead of 17.09.
    {"a fifth of the way", Quaternion::identity(), Vector3(1, 0, 0), 10.0f, Quaternion(0, 0.148556f, 0, 0.988903f)},
    {"t above 1 is clamped to the target", Quaternion::identity(), Vector3(1, 0, 0), 100.0f, Quaternion(0, kS, 0, kS)},
    {"no speed, no turn", Quaternion::identity(), Vector3(1, 0, 0), 0.0f, Quaternion::identity()},
    {"a negative speed is clamped to no turn", Quaternion::identity(), Vector3(1, 0, 0), -10.0f,
     Quaternion::identity()},
    // t 0.5: (0, 0.5s + 0.5, 0, 0.5s) = (0, 0.853553, 0, 0.353553), length 0.923880.
    {"half way from +X to -Z", Quaternion(0, kS, 0, kS), Vector3(0, 0, -1), 25.0f,
     Quaternion(0, 0.923880f, 0, 0.382683f)},
    // The direction's length plays no part.
    {"a long direction", Quaternion::identity(), Vector3(7, 0, 0), 10.0f, Quaternion(0, 0.148556f, 0, 0.988903f)},
};

TEST(GunHatchTest, TurnsTheHatchByNormalisedInterpolationTowardTheDirection) {
    for (const TurnCase& c : kTurns) {
        SCOPED_TRACE(c.what);
        // A new context for each row, so no hatch or aimer of an earlier row is still updating.
        engine::testing::TestContext context;
        GameObject* part = Place("Hatch", Vector3(1, 2, 3));
        part->transform()->rotation(c.start);
        auto* hatch = Place("Turret", Vector3())->AddComponent<GunHatch>();
        hatch->_HatchTransform = part->transform();
        hatch->_MoveSpeed = Constant(c.moveSpeed);
        auto* aimer = hatch->gameObject()->AddComponent<Aimer>();
        aimer->hatch = hatch;
        aimer->direction = c.direction;
        // One tick is one step of 0.02 s, so a speed of 10 gives t = 0.2 and a speed of 100 gives
        // t = 2, clamped to 1.
        context.Tick();
        const Quaternion q = part->transform()->rotation();
        // The same rotation may come out with either sign.
        const float sign = Quaternion::Dot(q, c.after) < 0.0f ? -1.0f : 1.0f;
        // The tolerance is tight enough to tell the two kinds of step apart: a spherical one would
        // miss y by about 0.008.
        EXPECT_NEAR(sign * q.x, c.after.x, 1e-5f);
        EXPECT_NEAR(sign * q.y, c.after.y, 1e-5f);
        EXPECT_NEAR(sign * q.z, c.after.z, 1e-5f);
        EXPECT_NEAR(sign * q.w, c.after.w, 1e-5f);
    }
}

TEST(GunHatchTest, SetsTheWorldRotationAndApproachesEverMoreSlowly) {
    engine::testing::TestContext context;
    GameObject* base = Place("Base", Vector3());
    base->transform()->rotation(Quaternion::Euler(0, 90, 0));
    GameObject* part = Place("Hatch", Vector3());
    // With false the part keeps its local pose and takes on the base's turn, so in world space it
    // starts at 90 degrees.
    part->transform()->SetParent(base->transform(), false);
    auto* hatch = base->AddComponent<GunHatch>();
    hatch->_HatchTransform = part->transform();
    hatch->_MoveSpeed = Constant(10.0f);
    auto* aimer = base->AddComponent<Aimer>();
    aimer->hatch = hatch;
    aimer->direction = Vector3(0, 0, 1);  // world +Z: 90 degrees left of the base's facing

    std::vector<float> left;
    for (int i = 0; i < 5; ++i) {
        context.Tick();
        // World +Z is the identity rotation, so the angle to identity is the turn still left.
        left.push_back(Quaternion::Angle(part->transform()->rotation(), Quaternion::identity()));
    }
    // 90 - 17.09 = 72.91. Were the result written as a local rotation, the base's 90 degrees would
    // come on top and leave about 162.91.
    EXPECT_NEAR(left[0], 90.0f - 17.09f, 0.02f) << "a fifth of the remaining turn, in world space";
    for (std::size_t i = 1; i < left.size(); ++i) {
        EXPECT_LT(left[i], left[i - 1]);
        // Comparing two steps takes three readings, so this starts at i = 2. There the turn left
        // goes from 72.9 to about 58.8 degrees, a step of 14.1 after the first one of 17.1.
        if (i > 1) {
            EXPECT_LT(left[i - 1] - left[i], left[i - 2] - left[i - 1]) << "ever more slowly";
        }
    }
}

TEST(GunHatchTest, WithoutAHatchTransformItWarnsAndTurnsNothing) {
    engine::testing::TestContext context;
    auto* hatch = Place("Turret", Vector3())->AddComponent<GunHatch>();
    hatch->_MoveSpeed = Constant(10.0f);
    std::vector<std::string> warnings;
    hatch->CollectWarnings(warnings);
    EXPECT_EQ(warnings.size(), 1u);
    auto* aimer = hatch->gameObject()->AddComponent<Aimer>();
    aimer->hatch = hatch;
    aimer->direction = Vector3(1, 0, 0);
    // The aimer goes on calling Rotate each frame, so this also shows that the call copes with an
    // unset transform.
    context.Tick(3);
    EXPECT_EQ(hatch->transform()->rotation(), Quaternion::identity()) << "its own object is not a stand-in";
}

}  // namespace
}  // namespace combat_testing
