#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "UiKitTest.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Scene.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "kit/ui/UiButtonCombo.h"
#include "kit/variables/VariablesTypes.h"

namespace QuorvelGameKit::testing {
namespace {

namespace fs = std::filesystem;
using engine::Vector2;
using engine::Vector3;

constexpr Vector2 kAt{200.0f, 200.0f};
const Vector3 kSize{2.0f, 2.0f, 2.0f};
// Both animations take 0.1 s: five frames, and one more before a tween first moves.
constexpr int kAnimationFrames = 8;

bool Between(const Vector3& v, float low, float high) {
    return v.x > low && v.x < high && v.y > low && v.y < high && v.z > low && v.z < high;
}

std::vector<engine::GameObject*> RootsNamed(const std::string& name) {
    std::vector<engine::GameObject*> found;
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
        if (root->name() == name) found.push_back(root);
    return found;
}

// A button of twice the unit size with the combo on it.
struct ComboScene : UiWorld {
    ComboScene() {
        engine::RegisterAudioTypes(engine::TypeRegistry::Global());  // .wav files load as clips
        button = MakeUiObject("Play", kAt);
        button->transform()->localScale(kSize);
        button->AddComponent<engine::Button>();
        combo = button->AddComponent<UiButtonCombo>();
        combo->OnAfterClickAnimation.AddListener([this] { ++afterClicks; });
    }

    void Click() {
        In().MoveMouse(kAt);
        In().PressMouse(0);
        In().ReleaseMouse(0);
        context.Tick();
    }

    engine::GameObject* button = nullptr;
    UiButtonCombo* combo = nullptr;
    int afterClicks = 0;
};

class UiButtonComboTest : public ::testing::Test, protected ComboScene {};

TEST_F(UiButtonComboTest, GrowsInToItsScaleWheneverItBecomesActive) {
    EXPECT_EQ(combo->OriginalSize, kSize);
    EXPECT_EQ(button->transform()->localScale(), Vector3::zero());
    context.Tick(3);
    EXPECT_TRUE(Between(button->transform()->localScale(), 0.0f, 2.0f));
    context.Tick(kAnimationFrames);
    EXPECT_EQ(button->transform()->localScale(), kSize);
    EXPECT_EQ(combo->BT.Get(), button->GetComponent<engine::Button>());
}

// Deactivation stops the growth where it is, and that is the size the next activation takes.
TEST_F(UiButtonComboTest, ReactivatedWhileGrowingItTakesThePartlyGrownScale) {
    context.Tick(3);
    button->SetActive(false);
    const Vector3 partly = button->transform()->localScale();
    ASSERT_TRUE(Between(partly, 0.0f, 2.0f));
    context.Tick(kAnimationFrames);
    EXPECT_EQ(button->transform()->localScale(), partly);
    button->SetActive(true);
    EXPECT_EQ(combo->OriginalSize, partly);
    EXPECT_EQ(button->transform()->localScale(), Vector3::zero());
    context.Tick(kAnimationFrames);
    EXPECT_EQ(button->transform()->localScale(), partly);
}

TEST_F(UiButtonComboTest, AClickPlaysTheClickSoundFromItsOwnRootObject) {
    context.UseAssets(fs::path(QUORVEL_SOURCE_DIR) / "assets");
    const auto* clip = engine::Resources::Load<engine::AudioClip>("Sounds/ButtonClick");
    ASSERT_NE(clip, nullptr);
    context.Tick(kAnimationFrames);
    Click();
    std::vector<engine::GameObject*> players = RootsNamed("Play Button Sound");
    ASSERT_EQ(players.size(), 1u);
    const auto* source = players[0]->GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(combo->ClickAudio.Get(), source);
    EXPECT_EQ(source->clip().Get(), clip);
    EXPECT_TRUE(source->isPlaying());

    // Later clicks play on the same object; one that is gone is made anew.
    context.Tick(kAnimationFrames);
    Click();
    EXPECT_EQ(RootsNamed("Play Button Sound"), players);
    EXPECT_TRUE(source->isPlaying());
    engine::Object::DestroyImmediate(players[0]);
    context.Tick(kAnimationFrames);
    Click();
    players = RootsNamed("Play Button Sound");
    ASSERT_EQ(players.size(), 1u);
    ASSERT_TRUE(combo->ClickAudio);
    EXPECT_EQ(combo->ClickAudio->gameObject(), players[0]);
    EXPECT_TRUE(combo->ClickAudio->isPlaying());
}

// No asset database at all, or a "Sounds/ButtonClick" that is not a sound.
TEST(UiButtonComboSoundTest, WithoutTheClickSoundThePlayerStaysSilent) {
    for (const bool wrongType : {false, true}) {
        SCOPED_TRACE(wrongType ? "not an audio clip" : "no such resource");
        ComboScene fresh;
        if (wrongType) {
            RegisterVariablesTypes(engine::TypeRegistry::Global());
            fresh.context.UseAssets(fs::path(QUORVEL_SOURCE_DIR) / "tests/data/kit_ui");
            ASSERT_NE(engine::Resources::Load<engine::Object>("Sounds/ButtonClick"), nullptr);
        }
        fresh.context.Tick(kAnimationFrames);
        fresh.Click();
        ASSERT_TRUE(fresh.combo->ClickAudio);
        EXPECT_FALSE(fresh.combo->ClickAudio->clip());
        EXPECT_FALSE(fresh.combo->ClickAudio->isPlaying());
    }
}

TEST_F(UiButtonComboTest, ThePunchEndsOnTheOriginalScaleAndThenCallsAfterClickAnimation) {
    context.Tick(kAnimationFrames);
    Click();
    bool punched = false;
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_EQ(afterClicks, 0);
        punched = punched || button->transform()->localScale() != kSize;
        context.Tick();
    }
    EXPECT_TRUE(punched);
    context.Tick(kAnimationFrames);
    EXPECT_EQ(button->transform()->localScale(), kSize);
    EXPECT_EQ(afterClicks, 1);

    // Quick clicks restart the punch; it still ends on the original scale, called once.
    Click();
    context.Tick(2);
    Click();
    context.Tick(kAnimationFrames);
    EXPECT_EQ(button->transform()->localScale(), kSize);
    EXPECT_EQ(afterClicks, 2);
}

// A menu answers Submit the moment it appears, while its buttons are still growing.
TEST_F(UiButtonComboTest, AClickDuringTheGrowInStillEndsOnTheOriginalScale) {
    context.Tick(2);
    button->GetComponent<engine::Button>()->onClick.Invoke();
    context.Tick(2 * kAnimationFrames);
    EXPECT_EQ(button->transform()->localScale(), kSize);
    EXPECT_EQ(afterClicks, 1);
}

// A scale tween another component starts, during the grow-in (replacing it) or after it, is not
// the combo's to stop: a click leaves it running to its end.
TEST_F(UiButtonComboTest, AClickLeavesAnotherComponentsScaleTweenRunning) {
    const Vector3 grown{3.0f, 3.0f, 3.0f};
    for (int framesBefore : {2, 2 * kAnimationFrames}) {
        SCOPED_TRACE(framesBefore);
        button->SetActive(false);
        button->transform()->localScale(kSize);
        button->SetActive(true);
        context.Tick(framesBefore);
        engine::tween::Tween::ScaleTo(button, grown, 0.5f);
        context.Tick();
        button->GetComponent<engine::Button>()->onClick.Invoke();
        const auto* tweens = engine::World::FindSystem<engine::tween::TweenSystem>();
        ASSERT_NE(tweens, nullptr);
        EXPECT_EQ(tweens->Count(*button, engine::tween::TweenKind::ScaleTo), 1u);
        context.Tick(60);
        EXPECT_EQ(tweens->Count(*button, engine::tween::TweenKind::ScaleTo), 0u);
    }
}

}  // namespace
}  // namespace QuorvelGameKit::testing
