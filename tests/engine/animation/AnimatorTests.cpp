/*
 * Tests how an Animator keeps its place in the states of a controller, asking only through its
 * public calls. A test usually makes an animator on the fixture's controller, gives it Play,
 * CrossFade or a setting, ticks frames of 1/32 s, and compares the state name and normalised time
 * of a layer. Normalised time is time divided by clip length, so the same tick count gives
 * different values for different clips. The later tests cover parameters, unknown names, a missing
 * or replaced controller, and when an animator advances at all.
 */
#include <cmath>
#include <string>
#include <vector>

#include "AnimationTest.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/Time.h"

namespace engine::testing {
namespace {

// Idle (1 s, loops), Run (0.5 s, loops), Jump (2 s, once), Attack (1 s, once, at double speed)
// on the base layer; Blink (no clip) alone on a second layer.
class AnimatorTest : public AnimationTest {
protected:
    // Idle is listed first and so is the default state of the base layer. Only Attack has a speed
    // of its own, and Blink has a null clip, which the tests of clip lists and layers depend on.
    void SetUp() override {
        AnimationTest::SetUp();
        idle = MakeClip("Idle", 1.0f, true);
        run = MakeClip("Run", 0.5f, true);
        jump = MakeClip("Jump", 2.0f, false);
        attack = MakeClip("Attack", 1.0f, false);
        controller = MakeController(
            {{{"Idle", idle}, {"Run", run}, {"Jump", jump}, {"Attack", attack, 2.0f}}, {{"Blink", nullptr}}},
            {{"Dir", 0.5f}, {"Speed", 0.0f}});
    }

    // Asks the animator anew on each call, so a test calls it again after a tick or a switch
    // instead of keeping an old result.
    AnimatorStateInfo Current(Animator* animator, int layer = 0) {
        return animator->GetCurrentAnimatorStateInfo(layer);
    }

    AnimationClip* idle = nullptr;
    AnimationClip* run = nullptr;
    AnimationClip* jump = nullptr;
    AnimationClip* attack = nullptr;
    AnimatorController* controller = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndPlaySwitchesAtOnce) {
    Animator* animator = MakeAnimator(controller);
    AnimatorStateInfo info = Current(animator);
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_FALSE(info.IsName("idle")) << "names compare exactly";
    EXPECT_FALSE(info.IsName("Run"));
    EXPECT_EQ(info.name(), "Idle");
    EXPECT_EQ(info.normalizedTime, 0.0f);
    EXPECT_EQ(info.length, 1.0f);
    EXPECT_TRUE(info.loop);

    // Eight frames are 0.25 s, a quarter of Idle's one second.
    context.Tick(8);
    EXPECT_EQ(Current(animator).normalizedTime, 0.25f);

    animator->Play("Run");
    EXPECT_TRUE(Current(animator).IsName("Run")) << "no wait for the next frame";
    EXPECT_EQ(Current(animator).normalizedTime, 0.0f);
    // Run is half as long as Idle, so four frames are enough for the same 0.25.
    context.Tick(4);
    EXPECT_EQ(Current(animator).normalizedTime, 0.25f);

    animator->Play("Run");
    EXPECT_EQ(Current(animator).normalizedTime, 0.25f) << "playing the current state again keeps its place";
    animator->Play("Run", 0, 0.75f);
    EXPECT_EQ(Current(animator).normalizedTime, 0.75f) << "unless a time is given";
    // Layer -1 looks for the state by name, and finds Idle on the base layer.
    animator->Play("Idle", -1, 0.5f);
    EXPECT_TRUE(Current(animator).IsName("Idle"));
    EXPECT_EQ(Current(animator).normalizedTime, 0.5f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(WarningCount(), 0);
}

TEST_F(AnimatorTest, NormalisedTimeGrowsByScaledFrameTimeTimesBothSpeeds) {
    struct Case {
        const char* what;
        const char* state;
        float start;
        float animatorSpeed;
        float timeScale;
        int frames;
        float expected;
        bool loop;
    };
    // The expected value is start + frames / 32 * timeScale * animator speed * state speed /
    // length. Run for 40 frames gives 1.25 / 0.5 = 2.5, and Attack for 24 frames gives 0.75 * 2 /
    // 1 = 1.5. With time scale 0.5, 16 frames of Run count as 0.25 s and give 0.5.
    const Case cases[] = {
        {"a loop counts its passes in the whole part", "Run", 0.0f, 1.0f, 1.0f, 40, 2.5f, true},
        {"a clip that does not loop keeps counting past 1", "Jump", 0.0f, 1.0f, 1.0f, 80, 1.25f, false},
        {"the state's speed", "Attack", 0.0f, 1.0f, 1.0f, 24, 1.5f, false},
        {"the animator's speed", "Run", 0.0f, 2.0f, 1.0f, 8, 1.0f, true},
        {"scaled time", "Run", 0.0f, 1.0f, 0.5f, 16, 0.5f, true},
        {"a negative speed runs back", "Idle", 0.5f, -1.0f, 1.0f, 8, 0.25f, true},
        {"speed 0 holds", "Idle", 0.5f, 0.0f, 1.0f, 8, 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The time scale is static and not tied to an animator, so each case sets it, even to 1.
        // Otherwise the 0.5 of the scaled time case would carry over into the cases after it.
        Time::timeScale(c.timeScale);
        Animator* animator = MakeAnimator(controller);
        animator->speed(c.animatorSpeed);
        animator->Play(c.state, 0, c.start);
        context.Tick(c.frames);
        const AnimatorStateInfo info = Current(animator);
        EXPECT_TRUE(info.IsName(c.state));
        EXPECT_FLOAT_EQ(info.normalizedTime, c.expected);
        EXPECT_EQ(info.loop, c.loop);
        // Removes the object, so that animators of finished cases do not go on ticking beside the
        // next one.
        Object::DestroyImmediate(animator->gameObject());
    }
}

// Update sees the previous frame's time, LateUpdate this frame's.
TEST_F(AnimatorTest, AdvancesAfterUpdateAndBeforeLateUpdate) {
    class Reader : public Behaviour {
    public:
        Animator* animator = nullptr;
        // A normalised time here is never negative, so -1 left in either field would show that the
        // method did not run.
        float inUpdate = -1.0f;
        float inLateUpdate = -1.0f;
        void Update() override { inUpdate = animator->GetCurrentAnimatorStateInfo(0).normalizedTime; }
        void LateUpdate() override { inLateUpdate = animator->GetCurrentAnimatorStateInfo(0).normalizedTime; }
    };
    Animator* animator = MakeAnimator(controller);
    auto* reader = animator->gameObject()->AddComponent<Reader>();
    // Has to be set before the first tick, because both methods use the pointer unchecked.
    reader->animator = animator;
    context.Tick(4);
    // When the fourth Update runs, the animator has advanced three times; its fourth step falls
    // between Update and LateUpdate. Idle lasts one second, so the normalised time is simply
    // frames / 32.
    EXPECT_EQ(reader->inUpdate, 3.0f / 32.0f);
    EXPECT_EQ(reader->inLateUpdate, 4.0f / 32.0f);
}

TEST_F(AnimatorTest, CrossFadeKeepsTheOldStateCurrentUntilTheTargetHasPlayedTheDuration) {
    Animator* animator = MakeAnimator(controller);
    // 0.1 of Jump's 2 seconds: the fade takes 0.2 s, which the seventh frame completes.
    animator->CrossFade("Jump", 0.1f);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Jump"));
    // 0.2 s are 6.4 frames. After six frames Jump has played 0.1875 s and the fade is still on;
    // the seventh brings it to 0.21875 s. One frame is 1/32 of Idle but only 1/64 of Jump, hence
    // the two divisors below.
    for (int frame = 1; frame <= 6; ++frame) {
        context.Tick();
        SCOPED_TRACE(frame);
        ASSERT_TRUE(animator->IsInTransition(0));
        EXPECT_TRUE(Current(animator).IsName("Idle"));
        EXPECT_EQ(Current(animator).normalizedTime, frame / 32.0f) << "the old state plays on";
        EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).normalizedTime, frame / 64.0f);
    }
    const std::vector<AnimatorClipInfo> fadingOut = animator->GetCurrentAnimatorClipInfo(0);
    const std::vector<AnimatorClipInfo> fadingIn = animator->GetNextAnimatorClipInfo(0);
    ASSERT_EQ(fadingOut.size(), 1u);
    ASSERT_EQ(fadingIn.size(), 1u);
    EXPECT_EQ(fadingOut[0].clip.Get(), idle);
    EXPECT_EQ(fadingIn[0].clip.Get(), jump);
    // The weight is the part of the fade already played, 0.09375 / 0.1 = 0.9375, and the state
    // fading out has the rest, so the two add up to 1.
    EXPECT_NEAR(fadingIn[0].weight, 0.9375f, 1e-6f);  // 6/64 of the 0.1
    EXPECT_NEAR(fadingOut[0].weight, 0.0625f, 1e-6f);

    context.Tick();
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(Current(animator).IsName("Jump"));
    // Jump keeps the time it played during the fade. It neither restarts nor is set back to the
    // 0.1 at which the fade was due to end.
    EXPECT_EQ(Current(animator).normalizedTime, 7.0f / 64.0f);
    EXPECT_FALSE(animator->GetNextAnimatorStateInfo(0).IsName("Jump"));
    EXPECT_TRUE(animator->GetNextAnimatorClipInfo(0).empty());
}

TEST_F(AnimatorTest, CrossFadeToTheCurrentStateOrToTheTargetDoesNotRestartIt) {
    Animator* animator = MakeAnimator(controller);
    context.Tick(8);
    // Idle is already current, so this starts no fade and leaves its time at 0.25.
    animator->CrossFade("Idle", 0.1f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(Current(animator).normalizedTime, 0.25f);

    // Asked again every frame until it is current, the fade still ends in its seventh frame.
    int frames = 0;
    // If each CrossFade restarted the fade, Jump would never get past 1/64 and the loop would not
    // end. The limit of 20 turns that into a failed check instead of a hang.
    while (!Current(animator).IsName("Jump") && frames < 20) {
        animator->CrossFade("Jump", 0.1f);
        context.Tick();
        ++frames;
    }
    EXPECT_EQ(frames, 7);
    EXPECT_EQ(Current(animator).normalizedTime, 7.0f / 64.0f);

    // Back to the current state during a fade: the fade ends and the state plays on.
    animator->CrossFade("Run", 0.1f);
    // A tenth of Run's 0.5 s is 0.05 s, which takes two frames, so a single tick leaves the fade
    // unfinished. In that tick Jump moves from 7/64 to 8/64, the time it has to keep when the fade
    // is called off.
    context.Tick();
    ASSERT_TRUE(animator->IsInTransition(0));
    animator->CrossFade("Jump", 0.1f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(Current(animator).IsName("Jump"));
    EXPECT_EQ(Current(animator).normalizedTime, 8.0f / 64.0f);
}

TEST_F(AnimatorTest, FadesThatAreInterruptedImmediateOrEndedByPlay) {
    Animator* animator = MakeAnimator(controller);
    animator->CrossFade("Run", 0.5f);
    context.Tick();
    // Run's fade needs eight frames and has had one. The new fade drops Run, even though it was
    // partly in, and leaves Idle current, with Jump starting from 0.
    animator->CrossFade("Jump", 0.1f);
    EXPECT_TRUE(Current(animator).IsName("Idle")) << "the fade starts again from the current state";
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Jump"));
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.0f);

    // The last argument is the target's start time, so with no fade to wait for, Attack is current
    // at 0.5 at once.
    animator->CrossFade("Attack", 0.0f, -1, 0.5f);
    EXPECT_FALSE(animator->IsInTransition(0)) << "a fade of 0 is a switch";
    EXPECT_TRUE(Current(animator).IsName("Attack"));
    EXPECT_EQ(Current(animator).normalizedTime, 0.5f);

    animator->CrossFade("Run", 0.5f);
    context.Tick(2);
    // Two frames into the fade, Run is at 0.0625 / 0.5 = 0.125. Play without a time makes it
    // current there instead of starting it again.
    animator->Play("Run");
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(Current(animator).IsName("Run"));
    EXPECT_EQ(Current(animator).normalizedTime, 0.125f) << "the state fading in takes over where it is";
    animator->CrossFade("Idle", 0.5f);
    // Jump is neither the current state nor the one fading in, so Play drops both and starts it at
    // 0.
    animator->Play("Jump");
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(Current(animator).IsName("Jump"));
    EXPECT_EQ(Current(animator).normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, ClipInfoListsTheClipsOfALayer) {
    Animator* animator = MakeAnimator(controller);
    std::vector<AnimatorClipInfo> clips = animator->GetCurrentAnimatorClipInfo(0);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].clip->name(), "Idle");
    EXPECT_EQ(clips[0].weight, 1.0f);
    EXPECT_TRUE(animator->GetNextAnimatorClipInfo(0).empty());

    animator->Play("Run");
    // The vector still holds Idle's entry from the first query, so a size of 1 with Run in it
    // shows that the old content was removed.
    animator->GetCurrentAnimatorClipInfo(0, clips);
    ASSERT_EQ(clips.size(), 1u) << "the vector is refilled, not appended to";
    EXPECT_EQ(clips[0].clip.Get(), run);

    // A state without a clip plays for a second and lists no clip.
    EXPECT_TRUE(animator->GetCurrentAnimatorClipInfo(1).empty());
    EXPECT_TRUE(Current(animator, 1).IsName("Blink"));
    EXPECT_EQ(Current(animator, 1).length, 1.0f);
    // The one second assumed for a state without a clip makes 16 frames half a pass.
    context.Tick(16);
    EXPECT_EQ(Current(animator, 1).normalizedTime, 0.5f);
}

TEST_F(AnimatorTest, LayersPlayOnTheirOwn) {
    Animator* animator = MakeAnimator(controller);
    EXPECT_EQ(animator->layerCount(), 2);
    EXPECT_TRUE(animator->HasState(0, "Run"));
    EXPECT_FALSE(animator->HasState(1, "Run"));
    EXPECT_TRUE(animator->HasState(1, "Blink"));
    // The controller has layers 0 and 1, so asking about layer 2 gives false.
    EXPECT_FALSE(animator->HasState(2, "Blink"));
    context.Tick(8);
    animator->Play("Blink");  // layer -1: the first layer that has it
    EXPECT_EQ(Current(animator, 1).normalizedTime, 0.25f) << "Blink was playing already";
    // Giving a time restarts Blink even though it is current. Only its own layer moves; Idle on
    // the base layer stays at 0.25.
    animator->Play("Blink", -1, 0.0f);
    EXPECT_EQ(Current(animator, 1).normalizedTime, 0.0f);
    EXPECT_TRUE(Current(animator, 0).IsName("Idle"));
    EXPECT_EQ(Current(animator, 0).normalizedTime, 0.25f);
}

TEST_F(AnimatorTest, ParametersStartAtTheControllerDefaultsForEachAnimator) {
    Animator* first = MakeAnimator(controller, "First");
    Animator* second = MakeAnimator(controller, "Second");
    EXPECT_EQ(first->GetFloat("Dir"), 0.5f);
    EXPECT_EQ(first->GetFloat("Speed"), 0.0f);
    // The value is set on this animator only. The second one shares the controller and still reads
    // the default of 0.5.
    first->SetFloat("Dir", 0.75f);
    EXPECT_EQ(first->GetFloat("Dir"), 0.75f);
    EXPECT_EQ(second->GetFloat("Dir"), 0.5f);

    EXPECT_EQ(first->GetFloat("Nope"), 0.0f);
    // Setting an unknown name does not create the parameter, so the next read gives 0 again. These
    // three calls with the same name leave one warning between them.
    first->SetFloat("Nope", 1.0f);
    EXPECT_EQ(first->GetFloat("Nope"), 0.0f);
    EXPECT_EQ(WarningCount(), 1) << "an unknown parameter is reported once";
    EXPECT_TRUE(context.log().Contains("'Nope'"));
}

TEST_F(AnimatorTest, UnknownStatesAndLayersChangeNothingAndAreReportedOnce) {
    Animator* animator = MakeAnimator(controller);
    context.Tick(8);
    animator->Play("Fly");
    animator->Play("Fly");
    // Play and CrossFade share the report: three calls naming Fly, through two different methods,
    // leave a single warning.
    animator->CrossFade("Fly", 0.1f);
    EXPECT_TRUE(Current(animator).IsName("Idle"));
    EXPECT_EQ(Current(animator).normalizedTime, 0.25f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(WarningCount(), 1);
    EXPECT_TRUE(context.log().Contains("no state 'Fly'"));

    // A valid state name does not help when the layer is out of range, so Idle keeps its 0.25
    // despite the time of 0 given here.
    animator->Play("Idle", 7, 0.0f);
    animator->Play("Run", 1);  // Run is not on layer 1
    EXPECT_TRUE(Current(animator).IsName("Idle"));
    EXPECT_EQ(Current(animator).normalizedTime, 0.25f);
    EXPECT_TRUE(context.log().Contains("no layer 7"));
    EXPECT_TRUE(context.log().Contains("no state 'Run'"));

    // A layer that does not exist gives a result with time 0 instead of failing.
    const AnimatorStateInfo missing = Current(animator, 5);
    EXPECT_FALSE(missing.IsName(""));
    EXPECT_EQ(missing.normalizedTime, 0.0f);
    EXPECT_FALSE(animator->IsInTransition(5));
    // One warning each for Fly, layer 7, Run on layer 1, and layer 5. Layer 5 is asked about
    // twice, by Current and IsInTransition, but counts once.
    EXPECT_EQ(WarningCount(), 4);
}

TEST_F(AnimatorTest, WithoutAControllerNothingPlaysAndANewControllerStartsOver) {
    GameObject* object = GameObject::Create("Empty");
    auto* animator = object->AddComponent<Animator>();
    std::vector<std::string> warnings;
    animator->CollectWarnings(warnings);
    EXPECT_EQ(warnings.size(), 1u);
    // Without a controller the name makes no difference: Play with two different states, the
    // queries and the tick leave one warning in the log.
    animator->Play("Idle");
    animator->Play("Run");
    EXPECT_FALSE(Current(animator).IsName("Idle"));
    EXPECT_TRUE(animator->GetCurrentAnimatorClipInfo(0).empty());
    EXPECT_EQ(animator->layerCount(), 0);
    context.Tick();
    EXPECT_EQ(WarningCount(), 1);

    animator->runtimeAnimatorController(Ref<AnimatorController>(controller));
    context.Tick(8);
    animator->Play("Run");
    AnimatorController* other = MakeController({{{"Swim", jump}}});
    // Replacing the controller drops the position in Run and starts Swim, the new default state,
    // at 0 without waiting for a tick.
    animator->runtimeAnimatorController(Ref<AnimatorController>(other));
    EXPECT_TRUE(Current(animator).IsName("Swim"));
    EXPECT_EQ(Current(animator).normalizedTime, 0.0f);

    // Destroys the controller while the animator still refers to it; the tick after it has to cope
    // with that and leave no layers to play.
    Object::DestroyImmediate(other);
    context.Tick();
    EXPECT_FALSE(Current(animator).IsName("Swim")) << "a destroyed controller plays nothing";
    EXPECT_EQ(animator->layerCount(), 0);
}

TEST_F(AnimatorTest, OnlyAnEnabledAnimatorOnAnActiveObjectAdvancesAndDisablingStartsItOver) {
    Animator* animator = MakeAnimator(controller);
    animator->SetFloat("Dir", 1.0f);
    animator->Play("Run");
    context.Tick(4);
    EXPECT_EQ(Current(animator).normalizedTime, 0.25f);

    animator->enabled(false);
    EXPECT_TRUE(Current(animator).IsName("Idle")) << "back in the default state";
    EXPECT_EQ(animator->GetFloat("Dir"), 0.5f) << "parameters back at their defaults";
    // Play still selects a state while the animator is disabled. Run waits at 0, and enabling the
    // animator does not put it back to Idle, so the next four frames count from there.
    animator->Play("Run");
    context.Tick(4);
    EXPECT_EQ(Current(animator).normalizedTime, 0.0f) << "a disabled animator holds";
    animator->enabled(true);
    context.Tick(4);
    EXPECT_EQ(Current(animator).normalizedTime, 0.25f);

    GameObject* parent = GameObject::Create("Parent");
    animator->transform()->SetParent(parent->transform());
    // Here the animator itself stays enabled and only its parent is inactive. Play comes after
    // SetActive, so Jump is chosen while the object is inactive and can hold at 0.
    parent->SetActive(false);
    animator->Play("Jump");
    context.Tick(4);
    EXPECT_TRUE(Current(animator).IsName("Jump"));
    EXPECT_EQ(Current(animator).normalizedTime, 0.0f) << "an inactive object's animator holds";
    parent->SetActive(true);
    context.Tick(4);
    // Four frames are 0.125 s of Jump's two seconds, so the ticks spent inactive added nothing.
    EXPECT_EQ(Current(animator).normalizedTime, 4.0f / 64.0f);
}

// As with a component's first Update, an animator enabled during a frame first moves in the next.
TEST_F(AnimatorTest, AnAnimatorMadeDuringAFrameFirstAdvancesInTheNext) {
    class Spawner : public Behaviour {
    public:
        AnimatorController* controller = nullptr;
        Animator* made = nullptr;
        void Update() override {
            // Update runs in the second tick too. Without this check it would make another
            // animator, and made would point at one that has not advanced yet.
            if (made) return;
            made = GameObject::Create("Spawned")->AddComponent<Animator>();
            made->runtimeAnimatorController(Ref<AnimatorController>(controller));
        }
    };
    auto* spawner = GameObject::Create("Spawner")->AddComponent<Spawner>();
    // Update hands this controller to the new animator, so it has to be set before the first tick.
    spawner->controller = controller;
    context.Tick();
    ASSERT_NE(spawner->made, nullptr);
    // The animator was made during Update, before animators advance in that same frame, yet it has
    // not moved. The second tick then gives it exactly one step of 1/32.
    EXPECT_EQ(Current(spawner->made).normalizedTime, 0.0f);
    context.Tick();
    EXPECT_EQ(Current(spawner->made).normalizedTime, 1.0f / 32.0f);
}

}  // namespace
}  // namespace engine::testing
