/*
 * Checks when animation markers call their receiver: in which frame, in which order and how often.
 * The tests build clips and controllers in code, tick the world and compare the strings and frame
 * numbers recorded by a probe component. They cover looping, wrapping, reverse and very long
 * frames, cross-fades, and markers whose call ends the playback they belong to. Most times are
 * sums of powers of two, so frame boundaries fall exactly on markers without rounding.
 */
#include <map>
#include <string>
#include <vector>

#include "AnimationTest.h"
#include "engine/core/DueFirings.h"
#include "engine/core/Ref.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Builds a marker that calls OnStep; the string tells the calls apart in the recorded values.
AnimationMarker Step(float time, std::string value) { return {time, "OnStep", std::move(value)}; }

class AnimationMarkerTest : public AnimationTest {};

// Which markers fire in which frames, for one state played from `start` at `speed`.
TEST_F(AnimationMarkerTest, EachMarkerFiresOncePerPassWithItsString) {
    // The lists values and atFrames run in parallel, one entry per expected call. Frames are
    // counted from 1, the first tick after Play.
    struct Case {
        const char* what;
        float length;
        bool loop;
        std::vector<AnimationMarker> markers;
        float frameTime;
        int frames;
        float start;
        float speed;
        std::vector<std::string> values;
        std::vector<int32_t> atFrames;
    };
    // At 1/32 s a frame, a marker at 0.5 s is reached in frame 16 and again every 32 frames, at 48
    // and 80. In the wrap case, three frames of 0.3125 s reach 0.9375 s and the fourth reaches
    // 1.25 s, so it passes 0.96875 s and then 0.0625 s of the next pass. The long frame covers
    // 0.25 / 0.0625 = 4 passes of two markers, eight calls in all. Backwards from 0.75 s, the
    // marker at 0.5 s is 8 frames away and the one at 0.25 s is 16.
    const Case cases[] = {
        {"once per pass of a loop",
         1.0f,
         true,
         {Step(0.5f, "half")},
         1.0f / 32,
         80,
         0.0f,
         1.0f,
         {"half", "half", "half"},
         {16, 48, 80}},
        {"a loop's end and the next pass's start are reached together",
         1.0f,
         true,
         {Step(0.0f, "start"), Step(1.0f, "end")},
         1.0f / 32,
         64,
         0.0f,
         1.0f,
         {"start", "end", "start", "end", "start"},
         {1, 32, 32, 64, 64}},
        {"a clip that does not loop passes its markers once",
         1.0f,
         false,
         {Step(0.0f, "start"), Step(1.0f, "end")},
         1.0f / 32,
         96,
         0.0f,
         1.0f,
         {"start", "end"},
         {1, 32}},
        {"a frame across the wrap fires the end of one pass, then the start of the next",
         1.0f,
         true,
         {Step(0.0625f, "early"), Step(0.96875f, "late")},
         0.3125f,
         4,
         0.0f,
         1.0f,
         {"early", "late", "early"},
         {1, 4, 4}},
        {"a long frame fires every pass it covers, in order",
         0.0625f,
         true,
         {Step(1.0f / 64, "a"), Step(3.0f / 64, "b")},
         0.25f,
         1,
         0.0f,
         1.0f,
         {"a", "b", "a", "b", "a", "b", "a", "b"},
         {1, 1, 1, 1, 1, 1, 1, 1}},
        {"playback that starts on a marker fires it",
         1.0f,
         false,
         {Step(0.5f, "half")},
         1.0f / 32,
         4,
         0.5f,
         1.0f,
         {"half"},
         {1}},
        {"backwards, markers fire in reverse",
         1.0f,
         false,
         {Step(0.25f, "quarter"), Step(0.5f, "half")},
         1.0f / 32,
         32,
         0.75f,
         -1.0f,
         {"half", "quarter"},
         {8, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        context.frameTime = c.frameTime;
        AnimationClip* clip = MakeClip("Clip", c.length, c.loop, c.markers);
        Animator* animator = MakeAnimator(MakeController({{{"State", clip}}}));
        animator->speed(c.speed);
        animator->Play("State", 0, c.start);
        calls.clear();
        // The world keeps counting frames across cases, so this count is subtracted below to make
        // each case start from 1.
        const int32_t before = Time::frameCount();
        context.Tick(c.frames);
        EXPECT_THAT(Values(), ElementsAreArray(c.values));
        std::vector<int32_t> frames = Frames();
        for (int32_t& frame : frames) frame -= before;
        EXPECT_THAT(frames, ElementsAreArray(c.atFrames));
        // Without this, the animator would go on playing and add its calls to the next case.
        Object::DestroyImmediate(animator->gameObject());
    }
    EXPECT_EQ(WarningCount(), 0);
}

TEST_F(AnimationMarkerTest, BothStatesOfACrossFadeFireTheirMarkersTheFadingOutOneFirst) {
    AnimationClip* idle = MakeClip("Idle", 1.0f, true, {Step(1.0f / 16, "idle")});
    AnimationClip* run = MakeClip("Run", 0.5f, true, {Step(0.0f, "run")});
    Animator* animator = MakeAnimator(MakeController({{{"Idle", idle}, {"Run", run}}}));
    // One frame takes the idle state to 1/32 s, just short of its marker at 1/16 s. The next frame
    // reaches that marker and also starts the run state at 0, so both fire in frame 2.
    context.Tick();
    animator->CrossFade("Run", 0.5f);
    context.Tick();
    ASSERT_TRUE(animator->IsInTransition(0));
    EXPECT_THAT(Values(), ElementsAre("idle", "run"));
    EXPECT_THAT(Frames(), ElementsAre(2, 2));
}

// A marker's call may destroy the object or change its animator; the markers left in that
// frame do not fire, and nothing is touched that is gone.
TEST_F(AnimationMarkerTest, AMarkerThatEndsOrChangesThePlaybackStopsTheRestOfTheFrame) {
    struct Case {
        const char* what;
        MarkerProbe::Action action;
    };
    const Case cases[] = {
        {"destroying the object", MarkerProbe::Action::DestroyObject},
        {"disabling the animator", MarkerProbe::Action::DisableAnimator},
        {"playing another state", MarkerProbe::Action::PlayOther},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first two markers share the time 0.25 s and fire in list order, so \"act\" gets to
        // stop the playback before \"same time\" has its turn.
        AnimationClip* clip =
            MakeClip("Clip", 1.0f, true, {{0.25f, "Act", "act"}, Step(0.25f, "same time"), Step(0.5f, "later")});
        AnimationClip* other = MakeClip("Other", 1.0f, true, {Step(0.0f, "other start")});
        Animator* animator = MakeAnimator(MakeController({{{"State", clip}, {"Other", other}}}));
        // Each frame covers both markers at 0.25 and the one at 0.5.
        context.frameTime = 0.5f;
        probe->action = c.action;
        probe->otherState = "Other";
        calls.clear();
        // A Ref can still be asked whether its object lives after the marker has destroyed it,
        // which a raw pointer cannot.
        Ref<Animator> playing(animator);
        context.Tick();
        EXPECT_THAT(Values(), ElementsAre("act"));
        // Back to a short frame, enough to reach the marker at the start of the other state. In
        // the remaining cases it shows that no held-back marker fires late.
        context.frameTime = kFrame;
        context.Tick();
        if (c.action == MarkerProbe::Action::PlayOther) {
            EXPECT_THAT(Values(), ElementsAre("act", "other start")) << "the new state starts in the next frame";
            EXPECT_TRUE(playing->GetCurrentAnimatorStateInfo(0).IsName("Other"));
        } else {
            EXPECT_THAT(Values(), ElementsAre("act"));
        }
        EXPECT_EQ(playing.IsLive(), c.action != MarkerProbe::Action::DestroyObject);
        // If the marker destroyed the object, the Ref is empty and there is nothing left to
        // remove. Otherwise the object must go so that it does not play on into the next case.
        if (GameObject* object = playing ? playing->gameObject() : nullptr) Object::DestroyImmediate(object);
    }
}

TEST_F(AnimationMarkerTest, AMarkerWithoutReceiverIsReportedOnce) {
    AnimationClip* clip = MakeClip("Clip", 0.25f, true, {{0.125f, "Nobody", ""}});
    MakeAnimator(MakeController({{{"State", clip}}}));
    // 24 frames of 1/32 s make 0.75 s, three passes of the 0.25 s clip. The marker comes up three
    // times, but only the first may warn.
    context.Tick(24);  // three passes
    EXPECT_EQ(WarningCount(), 1);
    EXPECT_TRUE(context.log().Contains("'Nobody'"));
}

// A looping clip far shorter than a frame fires the markers of at most kMaxFiringsPerFrame passes
// a frame, and the settings check says its pass is shorter than a frame.
TEST_F(AnimationMarkerTest, ATinyLoopingClipFiresABoundedNumberOfPassesAFrame) {
    // A frame of 1/32 s spans 31250 passes of this clip, far more than the limit, so the cap
    // decides how many markers fire.
    AnimationClip* clip = MakeClip("Blur", 1e-6f, true, {Step(0.5e-6f, "tick")});
    Animator* animator = MakeAnimator(MakeController({{{"Spin", clip}}}));
    context.Tick(3);
    std::map<int32_t, int> perFrame;
    for (int32_t frame : Frames()) ++perFrame[frame];
    // All three frames must have fired something: a capped frame may drop passes but must not fall
    // silent.
    ASSERT_EQ(perFrame.size(), 3u);
    // The cut may fall between a pass's start and its marker: the first pass kept then fires none.
    for (const auto& [frame, count] : perFrame) {
        EXPECT_LE(count, kMaxFiringsPerFrame) << "frame " << frame;
        EXPECT_GE(count, kMaxFiringsPerFrame - 1) << "frame " << frame;
    }
    std::vector<std::string> warnings;
    // This check looks at the settings rather than at playback: it measures the pass against a
    // 60th of a second, 0.01667 s, and not against this test's own frame time.
    animator->CollectWarnings(warnings);
    EXPECT_THAT(warnings, ElementsAre("state 'Spin': a pass of its markers is 1e-06 s, shorter than a frame (0.01667 s "
                                      "at 60 frames per second): it fires at most 100 times a frame and falls behind"));
}

}  // namespace
}  // namespace engine::testing
