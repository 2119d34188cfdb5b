/*
 * Checks which sprite an Animator puts on a SpriteRenderer as its clips play. The fixture names
 * sprites after their clip and index, so a test can start a state, tick whole frames and compare
 * the shown name with the one the clip's time calls for. MakeDrawnAnimator has to run before
 * Shown, because it sets the renderer that Shown reads. The tests go from picking a frame by time
 * to switches, cross-fades, layers, and a missing renderer or destroyed sprite.
 */
#include <string>
#include <vector>

#include "AnimationTest.h"
#include "engine/rendering/Sprite.h"
#include "engine/rendering/SpriteRenderer.h"

namespace engine::testing {
namespace {

// Frames of 1/32 s. Run (0.5 s, loops): Run0..Run3 every 0.125 s. Jump (0.25 s, once): Jump0 at
// 0, Jump1 at 0.125. Land (0.5 s, once) and Spin (0.5 s, loops) start their pictures late: at
// 0.25 and 0.375 s. Wave (1 s, loops) has no sprite frames.
class SpriteFrameTest : public AnimationTest {
protected:
    // The override replaces the base SetUp, so it has to call it or the types would not be
    // registered. Run stands first in the controller's only layer, which makes it the default
    // state; tests that never call Play rely on that.
    void SetUp() override {
        AnimationTest::SetUp();
        run = Framed("Run", 0.5f, true, {0.0f, 0.125f, 0.25f, 0.375f});
        jump = Framed("Jump", 0.25f, false, {0.0f, 0.125f});
        land = Framed("Land", 0.5f, false, {0.25f, 0.375f});
        spin = Framed("Spin", 0.5f, true, {0.25f, 0.375f});
        wave = MakeClip("Wave", 1.0f, true);
        controller = MakeController({{{"Run", run}, {"Jump", jump}, {"Land", land}, {"Spin", spin}, {"Wave", wave}}});
    }

    // A clip whose frames show sprites named after it: "Run0", "Run1", ...
    AnimationClip* Framed(std::string_view name, float length, bool loop, std::vector<float> times) {
        // Frames are stored in the order of the given times, so callers pass them ascending:
        // {0.25, 0.375} for Land gives Land0 at 0.25 s and Land1 at 0.375 s.
        AnimationClip* clip = MakeClip(name, length, loop);
        for (std::size_t i = 0; i < times.size(); ++i) {
            Sprite* sprite = Sprite::Create(nullptr, Rect{}, Vector2(0.5f, 0.5f));
            sprite->name(std::string(name) + std::to_string(i));
            clip->spriteFrames.push_back({times[i], Ref<Sprite>(sprite)});
        }
        return clip;
    }

    // An animator on an object with a sprite renderer that shows "Own" until told otherwise.
    Animator* MakeDrawnAnimator(AnimatorController* played) {
        // The renderer is added after the animator already has its controller, so the tests also
        // expect a renderer that arrives late to be found.
        Animator* animator = MakeAnimator(played);
        renderer = animator->gameObject()->AddComponent<SpriteRenderer>();
        own = Sprite::Create(nullptr, Rect{}, Vector2(0.5f, 0.5f));
        own->name("Own");
        renderer->sprite = own;
        return animator;
    }

    // Returns "none" when the renderer's sprite reference yields null, so a failed comparison
    // prints a readable name.
    std::string Shown() const {
        const Sprite* sprite = renderer->sprite.Get();
        return sprite ? std::string(sprite->name()) : std::string("none");
    }

    AnimationClip* run = nullptr;
    AnimationClip* jump = nullptr;
    AnimationClip* land = nullptr;
    AnimationClip* spin = nullptr;
    AnimationClip* wave = nullptr;
    AnimatorController* controller = nullptr;
    // Belongs to the last animator made by MakeDrawnAnimator; a second call moves it, and Shown
    // then no longer sees the earlier object.
    SpriteRenderer* renderer = nullptr;
    Sprite* own = nullptr;
};

TEST_F(SpriteFrameTest, ShowsTheLastFrameAtOrBeforeTheStatesTimeWrappingOrHolding) {
    struct Case {
        const char* what;
        const char* state;
        float start;  // normalised
        float speed;  // the animator's
        int frames;
        const char* expected;
    };
    // Run lasts 16 frames and changes picture every 4. After 21 frames it is at 0.65625 s, which
    // wraps to 0.15625 s and Run1. A start of 0.9 is 0.45 s, and two frames reach 0.5125 s, just
    // past the wrap. Backwards from 0.125 s, five frames reach -0.03125 s, which wraps to 0.46875
    // s and Run3.
    const Case cases[] = {
        {"first frame from 0", "Run", 0.0f, 1.0f, 1, "Run0"},
        {"a frame shows from exactly its time", "Run", 0.0f, 1.0f, 4, "Run1"},
        {"last frame to the end of the pass", "Run", 0.0f, 1.0f, 15, "Run3"},
        {"a looping clip wraps to its first frame", "Run", 0.0f, 1.0f, 16, "Run0"},
        {"and runs on in the next pass", "Run", 0.0f, 1.0f, 21, "Run1"},
        {"a wrap within one frame", "Run", 0.9f, 1.0f, 2, "Run0"},
        {"backwards", "Run", 0.25f, -1.0f, 1, "Run0"},
        {"backwards across the start wraps to the end", "Run", 0.25f, -1.0f, 5, "Run3"},
        {"a clip that does not loop reaches its last frame", "Jump", 0.0f, 1.0f, 4, "Jump1"},
        {"and holds it after its end", "Jump", 0.0f, 1.0f, 40, "Jump1"},
        {"before its first picture, a clip that does not loop shows that picture", "Land", 0.0f, 1.0f, 1, "Land0"},
        {"a looping one shows the last picture of the pass before", "Spin", 0.0f, 1.0f, 1, "Spin1"},
        {"then its first picture when it comes", "Spin", 0.0f, 1.0f, 8, "Spin0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Animators of earlier cases stay in the world and keep ticking, but renderer now points
        // at this case's object, so they cannot affect the result.
        Animator* animator = MakeDrawnAnimator(controller);
        animator->speed(c.speed);
        animator->Play(c.state, 0, c.start);
        context.Tick(c.frames);
        EXPECT_EQ(Shown(), c.expected);
    }
    EXPECT_EQ(WarningCount(), 0);
}

TEST_F(SpriteFrameTest, ASwitchShowsTheNewStatesFramesAtTheNextAdvanceAndFramelessClipsLeaveTheSpriteAlone) {
    Animator* animator = MakeDrawnAnimator(controller);
    animator->Play("Wave");
    context.Tick(3);
    EXPECT_EQ(Shown(), "Own") << "a clip without sprite frames never touches the renderer";

    animator->Play("Run");
    EXPECT_EQ(Shown(), "Own") << "the sprite is picked when the animator advances, not when it is told";
    context.Tick(1);
    EXPECT_EQ(Shown(), "Run0");
    // Five frames since Play put Run at 0.15625 s, past Run1's 0.125 s.
    context.Tick(4);
    EXPECT_EQ(Shown(), "Run1");

    animator->Play("Jump");
    context.Tick(1);
    EXPECT_EQ(Shown(), "Jump0");

    animator->Play("Wave");
    // Jump0 is still on the renderer at this point. Setting Own by hand gives the next check a
    // sprite that only an unwanted write could replace.
    renderer->sprite = own;
    context.Tick(5);
    EXPECT_EQ(Shown(), "Own") << "what code sets stays while a frameless clip plays";

    // Half of Run is 0.25 s, exactly Run2's time; one more frame gives 0.28125 s, still before
    // Run3.
    animator->Play("Run", 0, 0.5f);
    context.Tick(1);
    EXPECT_EQ(Shown(), "Run2");
    EXPECT_EQ(WarningCount(), 0);
}

TEST_F(SpriteFrameTest, DuringACrossFadeTheTargetsFramesShowFromItsFirstFrame) {
    Animator* animator = MakeDrawnAnimator(controller);
    context.Tick(1);
    EXPECT_EQ(Shown(), "Run0");

    // Half of Jump's 0.25 s: the fade takes four frames.
    animator->CrossFade("Jump", 0.5f);
    context.Tick(1);
    ASSERT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));
    EXPECT_EQ(Shown(), "Jump0") << "the state fading in shows at once";
    // Four frames of fading put Jump at 0.125 s, so the fade ends and Jump1 is due in the same
    // frame.
    context.Tick(3);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(Shown(), "Jump1");

    // Wave has no frames: while it fades in (a quarter of its 1 s), Run's pictures run on.
    animator->Play("Run", 0, 0.0f);
    // The fade lasts 0.25 s, or eight frames. Run is at 0.125 s after four of them and at 0.21875
    // s after seven, both within Run1.
    animator->CrossFade("Wave", 0.25f);
    context.Tick(4);
    ASSERT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(Shown(), "Run1");
    context.Tick(3);
    EXPECT_EQ(Shown(), "Run1");
    // With this eighth frame Run would reach 0.25 s and show Run2. Run1 staying proves that the
    // outgoing state no longer draws in the frame that completes the fade.
    context.Tick(1);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(Shown(), "Run1") << "Run was dropped in the frame the fade ended; Wave leaves the sprite alone";
    context.Tick(8);
    EXPECT_EQ(Shown(), "Run1");
}

TEST_F(SpriteFrameTest, ALaterLayerThatShowsAFrameWinsOverAnEarlierOne) {
    AnimationClip* blink = Framed("Blink", 1.0f, true, {0.0f});
    AnimatorController* layered = MakeController({{{"Run", run}}, {{"Blink", blink}, {"Wave", wave}}});
    Animator* animator = MakeDrawnAnimator(layered);
    context.Tick(1);
    EXPECT_EQ(Shown(), "Blink0");
    animator->Play("Wave", 1);
    // Run kept advancing under Blink, so these four frames bring it to five in all, 0.15625 s, and
    // Run1.
    context.Tick(4);
    EXPECT_EQ(Shown(), "Run1") << "the base layer's frames show when the later layer has none";
}

TEST_F(SpriteFrameTest, AMissingRendererOrADestroyedSpriteIsANoOpAndTheRendererIsAskedFor) {
    // Run is the default state, so it plays on this object without a call to Play. The other
    // states with sprite frames add no further warnings.
    Animator* bare = MakeAnimator(controller);
    std::vector<std::string> warnings;
    bare->CollectWarnings(warnings);
    EXPECT_THAT(warnings,
                ::testing::ElementsAre("state 'Run' shows sprite frames, but the object has no SpriteRenderer"));
    context.Tick(4);
    EXPECT_EQ(bare->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f) << "plays on without a renderer";

    Animator* drawn = MakeDrawnAnimator(controller);
    warnings.clear();
    drawn->CollectWarnings(warnings);
    EXPECT_TRUE(warnings.empty());
    // This destroys Run1 while the clip still refers to it. Four frames later Run reaches 0.125 s
    // and the dead sprite is due; four more reach 0.25 s, where Run2 has to show as usual.
    Object::DestroyImmediate(run->spriteFrames[1].sprite.Get());
    context.Tick(4);
    EXPECT_FALSE(renderer->sprite.IsLive());
    EXPECT_FALSE(renderer->HasGeometry()) << "a destroyed frame sprite draws nothing";
    context.Tick(4);
    EXPECT_EQ(Shown(), "Run2");
}

}  // namespace
}  // namespace engine::testing
