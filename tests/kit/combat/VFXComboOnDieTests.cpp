/*
 * Checks what a character's death sets off: one effect taken from the pool, a camera shake, and
 * either deactivation or a shake and flash of the body. The fixture supplies the pool and the
 * effect template, Combo builds the inactive character, and Kill deals damage so that the death
 * arrives through OnDieAction. Results are read from the pool's lists, the transforms and the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FeedbackTest.h"
#include "engine/tween/Tween.h"
#include "kit/combat/MeshHitEffect.h"
#include "kit/combat/PoolManager.h"
#include "kit/combat/VFXComboOnDie.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

class VFXComboOnDieTest : public FeedbackTest {
protected:
    // The inherited context exists before this runs, and the template is created by its member
    // initialiser just before the pool.
    VFXComboOnDieTest() { pool = GameObject::Create("Pool")->AddComponent<PoolManager>(); }

    VFXComboOnDie* Combo() {
        Enemy* enemy = InactiveEnemy();
        enemy->transform()->position(kHome);
        flash = enemy->gameObject()->AddComponent<MeshHitEffect>();
        auto* combo = enemy->gameObject()->AddComponent<VFXComboOnDie>();
        combo->_ParticleEffectPrefab = spark;
        combo->_CameraShake = true;
        return combo;
    }
    static void Kill(VFXComboOnDie* combo) { Hurt(combo->GetComponent<Enemy>(), 100.0f); }
    // Counts the pool's copies by name, whether active or not, and skips empty references. The
    // template itself is not counted unless the pool lists it.
    int Sparks() const {
        int sparks = 0;
        for (const poolType& kind : pool->_Poollist)
            for (const auto& copy : kind._list) sparks += copy && copy->name() == "Spark";
        return sparks;
    }

    static constexpr Vector3 kHome{-2.0f, 3.0f, 7.0f};
    PoolManager* pool = nullptr;
    GameObject* spark = GameObject::Create("Spark");
    MeshHitEffect* flash = nullptr;
};

TEST_F(VFXComboOnDieTest, ADeathPlacesOnePooledEffectOneUnitAboveAndDeactivatesTheCharacter) {
    CameraShake* camera = Camera();
    VFXComboOnDie* combo = Combo();
    combo->_DisableGameObjectAfterDie = true;
    combo->_Shake = true;
    Reuse(combo->gameObject(), 3);
    context.Tick();
    EXPECT_EQ(combo->GetComponent<Enemy>()->OnDieAction.Count(), 1u);
    EXPECT_EQ(combo->_meshHitEffect.Get(), flash);

    Kill(combo);
    ASSERT_EQ(Sparks(), 1) << "one effect for one death, after three reuses";
    // With kHome at (-2, 3, 7) the effect belongs at (-2, 4, 7).
    EXPECT_EQ(pool->_Poollist.front()._list.front()->transform()->position(), kHome + Vector3(0.0f, 1.0f, 0.0f));
    // The camera shake is still there although the character has already been deactivated, so it
    // does not depend on the character staying active.
    EXPECT_EQ(CountRoots("WaitTimer"), 1) << "one camera shake";
    EXPECT_FALSE(combo->gameObject()->activeSelf());
    EXPECT_EQ(combo->transform()->position(), kHome) << "the shake went with the deactivation";
    EXPECT_EQ(engine::tween::Tween::Count(combo->gameObject()), 0u);
    context.Tick(4);
    EXPECT_EQ(camera->transform()->localPosition(), Vector3::zero());
}

// Kept active, the character shakes for its second and flashes.
TEST_F(VFXComboOnDieTest, KeptActiveItShakesAndFlashesAndEndsWhereItStood) {
    VFXComboOnDie* combo = Combo();
    combo->_Shake = true;
    // The scene has no camera in this test, so the body's own shake and flash are what is checked.
    combo->_CameraShake = false;
    combo->gameObject()->SetActive(true);
    Kill(combo);
    EXPECT_TRUE(flash->_start);
    context.Tick();
    EXPECT_NE(combo->transform()->position(), kHome);
    // Enough ticks to outlast the shake, which must end exactly at kHome and leave the object
    // active.
    context.Tick(50);
    EXPECT_EQ(combo->transform()->position(), kHome);
    EXPECT_TRUE(combo->gameObject()->activeSelf());
}

TEST_F(VFXComboOnDieTest, WithoutAPoolOrATemplateNoEffectAppearsAndTheChecksNameWhatIsMissing) {
    VFXComboOnDie* combo = Combo();
    combo->_ParticleEffectPrefab = nullptr;
    combo->gameObject()->SetActive(true);
    Kill(combo);
    EXPECT_EQ(Sparks(), 0);
    // Combo switched the camera shake on and the scene has none, which the death reports in the
    // log.
    EXPECT_TRUE(context.log().Contains("no CameraShake"));

    auto* bare = GameObject::Create("Bare")->AddComponent<VFXComboOnDie>();
    bare->_ParticleEffectPrefab = spark;
    // The pool pointer is dead from here on, so Sparks must not be called again in this test.
    engine::Object::DestroyImmediate(pool->gameObject());
    // The template is set this time, which leaves the pool as the missing piece. The call has to
    // return without one.
    bare->Die();
    std::vector<std::string> warnings;
    bare->CollectWarnings(warnings);
    EXPECT_EQ(warnings,
              (std::vector<std::string>{
                  "the object has no BaseCharacter: nothing runs the combo",
                  "the scene has no PoolManager: nothing is spawned unless one is kept from an earlier scene"}));
}

}  // namespace
}  // namespace QuorvelGameKit::testing
