/*
 * Checks that one hit on a character sets off its sound, shake, flash and camera shake once, and
 * that everything returns to its starting state. Combo builds an inactive enemy with all the parts
 * and hands it to the test, which activates it and hurts the enemy. The reaction then travels
 * through the enemy's OnDamageAction to the combo. Other tests interrupt the shake, disable the
 * combo or leave parts out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FeedbackTest.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/Tween.h"
#include "kit/combat/MeshHitEffect.h"
#include "kit/combat/PlaySound.h"
#include "kit/combat/VFXComboOnDamage.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

// The fixture keeps pointers to the parts that Combo adds, because the tests compare their state
// before, during and after the reaction. They stay null until Combo has run.
class VFXComboOnDamageTest : public FeedbackTest {
protected:
    // An enemy at (4, 0, 2) with a sound player, a flash on one renderer and the combo, all on.
    VFXComboOnDamage* Combo() {
        // The object stays inactive while it is put together, so the combo first wakes with its
        // sound player, flash and settings in place. The caller has to activate it.
        Enemy* enemy = InactiveEnemy();
        GameObject* object = enemy->gameObject();
        object->transform()->position(kHome);
        source = object->AddComponent<engine::AudioSource>();
        object->AddComponent<PlaySound>();
        flash = object->AddComponent<MeshHitEffect>();
        flash->_Interval.FloatValue = 0.1f;
        flash->_hitMaterial = engine::Material::Create("Hit");
        renderer = Renderer("Body", engine::Material::Create("Skin"));
        flash->_Meshes.emplace_back(renderer);
        auto* combo = object->AddComponent<VFXComboOnDamage>();
        combo->_AudioClip = engine::AudioClip::Create("Ouch", 100, 1, 100);
        combo->_Shake = true;
        combo->_CameraShake = true;
        return combo;
    }

    static constexpr Vector3 kHome{4.0f, 0.0f, 2.0f};
    engine::AudioSource* source = nullptr;
    MeshHitEffect* flash = nullptr;
    engine::MeshRenderer* renderer = nullptr;
};

// A pooled enemy activated four times reacts once to one hit: one sound, one shake, one flash,
// one camera shake.
TEST_F(VFXComboOnDamageTest, AReusedCharacterRunsTheComboOncePerDamage) {
    CameraShake* camera = Camera();
    VFXComboOnDamage* combo = Combo();
    auto* enemy = combo->GetComponent<Enemy>();
    Reuse(combo->gameObject(), 3);
    context.Tick();
    // A count of one after repeated activation shows that the hooks do not pile up. A second
    // subscription would double each reaction to a hit.
    EXPECT_EQ(enemy->OnDamageAction.Count(), 1u);
    // Combo never assigns these two references; the component has found its neighbours on the
    // object by itself.
    EXPECT_EQ(combo->_soundPlayer.Get(), combo->GetComponent<PlaySound>());
    EXPECT_EQ(combo->_meshHitEffect.Get(), flash);

    Hurt(enemy, 1.0f);
    // Checked before the next tick, so the reactions must have started inside the damage call.
    EXPECT_EQ(CountRoots("WaitTimer"), 1) << "one camera shake";
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip().Get(), combo->_AudioClip.Get());
    EXPECT_TRUE(flash->_start);
    EXPECT_EQ(engine::tween::Tween::Count(combo->gameObject()), 1u);
    context.Tick();
    EXPECT_NE(camera->transform()->localPosition(), Vector3::zero());
    EXPECT_NE(combo->transform()->position(), kHome) << "shaking";
    EXPECT_EQ(renderer->sharedMaterial(), flash->_hitMaterial.Get());
    // Long enough for both shakes and the flash to finish, after which positions and material must
    // match the start exactly.
    context.Tick(25);
    EXPECT_EQ(combo->transform()->position(), kHome) << "the shake ends where it began";
    EXPECT_EQ(camera->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(renderer->sharedMaterial()->name(), "Skin");
}

// Three ticks after the hit the shake is still under way. Deactivation must put the object back at
// once, with no tick in between, and drop the tween; otherwise a pooled object would be reused
// from a shifted place.
TEST_F(VFXComboOnDamageTest, DeactivatedMidShakeTheObjectIsBackWhereItStood) {
    VFXComboOnDamage* combo = Combo();
    // No camera is created in this test, so its shake is switched off.
    combo->_CameraShake = false;
    combo->gameObject()->SetActive(true);
    Hurt(combo->GetComponent<Enemy>(), 1.0f);
    context.Tick(3);
    ASSERT_NE(combo->transform()->position(), kHome);
    combo->gameObject()->SetActive(false);
    EXPECT_EQ(combo->transform()->position(), kHome);
    EXPECT_EQ(engine::tween::Tween::Count(combo->gameObject()), 0u);
    combo->gameObject()->SetActive(true);
    context.Tick(3);
    EXPECT_EQ(combo->transform()->position(), kHome) << "nothing resumes";
}

// Off while inactive: a hit on the character then (its health is still there) runs nothing.
TEST_F(VFXComboOnDamageTest, AnInactiveComboIsNotHooked) {
    VFXComboOnDamage* combo = Combo();
    combo->gameObject()->SetActive(true);
    combo->enabled(false);
    EXPECT_EQ(combo->GetComponent<Enemy>()->OnDamageAction.Count(), 0u);
    Hurt(combo->GetComponent<Enemy>(), 1.0f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(flash->_start);
}

TEST_F(VFXComboOnDamageTest, MissingPartsAreSkippedAndTheChecksNameThem) {
    auto* bare = GameObject::Create("Bare")->AddComponent<VFXComboOnDamage>();
    bare->_CameraShake = true;
    bare->_Shake = true;
    // Called directly, since there is no character here whose damage could raise it.
    bare->Damage();  // no character, sound player, flash or camera shake
    std::vector<std::string> warnings;
    bare->CollectWarnings(warnings);
    EXPECT_EQ(warnings, (std::vector<std::string>{"the object has no BaseCharacter: nothing runs the combo",
                                                  "the scene has no CameraShake: no camera shake is played"}));
    // Several parts are missing, yet a single warning reaches the log.
    EXPECT_EQ(context.log().Texts(engine::LogLevel::Warning).size(), 1u);

    VFXComboOnDamage* combo = Combo();
    combo->_AudioClip = nullptr;
    // Emptied so that the comparison covers the second combo alone. That one has a character, so
    // the first message is gone and the missing clip is named instead.
    warnings.clear();
    combo->CollectWarnings(warnings);
    EXPECT_EQ(warnings, (std::vector<std::string>{"_AudioClip is not set: the object's PlaySound plays nothing",
                                                  "the scene has no CameraShake: no camera shake is played"}));
}

}  // namespace
}  // namespace QuorvelGameKit::testing
