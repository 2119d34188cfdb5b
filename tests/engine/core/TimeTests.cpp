#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "TestContext.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

class Clock : public Behaviour {
public:
    void FixedUpdate() override {
        ++fixedSteps;
        fixedDeltas.push_back(Time::deltaTime());
        EXPECT_TRUE(Time::inFixedTimeStep());
    }
    void Update() override {
        ++updates;
        deltas.push_back(Time::deltaTime());
    }
    int fixedSteps = 0;
    int updates = 0;
    std::vector<float> fixedDeltas;
    std::vector<float> deltas;
};

struct StepCase {
    float frameTime;
    int frames;
    float timeScale;
    int expectedFixedSteps;
    friend void PrintTo(const StepCase& c, std::ostream* out) {
        *out << c.frames << " frames of " << c.frameTime << " s at time scale " << c.timeScale;
    }
};

class FixedStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedStepTest, AccumulatorRunsWholeStepsOnly) {
    const StepCase& c = GetParam();
    testing::TestContext context(c.frameTime);
    Clock* clock = GameObject::Create("clock")->AddComponent<Clock>();
    Time::timeScale(c.timeScale);
    context.Tick(c.frames);
    EXPECT_EQ(clock->fixedSteps, c.expectedFixedSteps);
    EXPECT_EQ(clock->updates, c.frames);
    for (float d : clock->fixedDeltas) EXPECT_FLOAT_EQ(d, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Cases, FixedStepTest,
                         ::testing::Values(StepCase{0.02f, 10, 1.0f, 10},  // one step a frame
                                           StepCase{1.0f / 60.0f, 60, 1.0f, 50},
                                           StepCase{0.05f, 4, 1.0f, 10},  // 2, 3, 2, 3 steps
                                           StepCase{1.0f, 1, 1.0f, 16},   // capped at 0.3333 s
                                           StepCase{0.02f, 10, 0.5f, 5}, StepCase{0.02f, 10, 0.0f, 0}));

TEST(TimeTest, FrameClockAdvancesByScaledCappedFrames) {
    testing::TestContext context(0.5f);
    Clock* clock = GameObject::Create("clock")->AddComponent<Clock>();
    context.Tick();
    Time::timeScale(2.0f);
    context.Tick();
    EXPECT_EQ(Time::frameCount(), 2);
    ASSERT_EQ(clock->deltas.size(), 2u);
    EXPECT_FLOAT_EQ(clock->deltas[0], 0.3333f);
    EXPECT_FLOAT_EQ(clock->deltas[1], 0.6666f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.3333f);
    EXPECT_NEAR(Time::time(), 0.9999f, 1e-5f);
    EXPECT_NEAR(Time::unscaledTime(), 0.6666f, 1e-5f);
    EXPECT_FALSE(Time::inFixedTimeStep());
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Every setter of the clock refuses what is not a number, infinite or outside its range: the
// value stays, and one error names the setting and the range.
TEST(TimeTest, SettersRefuseNonFiniteAndOutOfRangeValuesAndKeepTheOldOne) {
    struct Case {
        const char* setting;
        std::function<void(float)> set;
        std::function<float()> get;
        float good;
        std::vector<float> refused;
        const char* message;
    };
    const Case cases[] = {
        {"fixedDeltaTime",
         [](float v) { Time::fixedDeltaTime(v); },
         [] { return Time::fixedDeltaTime(); },
         0.01f,
         {kNaN, kInfinity, -kInfinity, 0.0f, -0.02f, 1e-9f, 0.00009f, 1.5f},
         "Time.fixedDeltaTime: expected seconds from 0.0001 to 1"},
        {"maximumDeltaTime",
         [](float v) { Time::maximumDeltaTime(v); },
         [] { return Time::maximumDeltaTime(); },
         2.0f,
         {kNaN, kInfinity, -kInfinity, 0.0f, -1.0f, 1e-9f, 11.0f},
         "Time.maximumDeltaTime: expected seconds from 0.0001 to 10"},
        {"timeScale",
         [](float v) { Time::timeScale(v); },
         [] { return Time::timeScale(); },
         3.0f,
         {kNaN, kInfinity, -kInfinity},
         "Time.timeScale: expected a finite number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        testing::TestContext context;
        c.set(c.good);
        EXPECT_FLOAT_EQ(c.get(), c.good);
        EXPECT_TRUE(context.log().Lines().empty());
        for (float value : c.refused) {
            SCOPED_TRACE(value);
            const std::size_t before = context.log().Lines().size();
            c.set(value);
            EXPECT_FLOAT_EQ(c.get(), c.good);
            ASSERT_EQ(context.log().Lines().size(), before + 1);
            const LogLine& line = context.log().Lines().back();
            EXPECT_EQ(line.level, LogLevel::Error);
            EXPECT_NE(line.text.find(c.message), std::string::npos) << line.text;
        }
    }
}

// A frame time from a broken clock never spoils the clocks: not a number or negative counts as
// no time, infinite as the cap.
TEST(TimeTest, AFrameTimeThatIsNotANumberOrInfiniteLeavesTheClocksFinite) {
    struct Case {
        float frameTime;
        float expectedDelta;
    };
    for (const Case c : {Case{kNaN, 0.0f}, Case{-kInfinity, 0.0f}, Case{-1.0f, 0.0f},
                         Case{kInfinity, Time::kDefaultMaximumDeltaTime}}) {
        SCOPED_TRACE(c.frameTime);
        testing::TestContext context(c.frameTime);
        Clock* clock = GameObject::Create("clock")->AddComponent<Clock>();
        context.Tick(3);
        EXPECT_FLOAT_EQ(Time::deltaTime(), c.expectedDelta);
        EXPECT_TRUE(std::isfinite(Time::time()));
        EXPECT_TRUE(std::isfinite(Time::fixedTime()));
        EXPECT_EQ(clock->updates, 3);
        // 3 x 0.3333 s of 0.02 s steps.
        EXPECT_EQ(clock->fixedSteps, c.expectedDelta > 0.0f ? 49 : 0);
    }
}

// However the step, the cap and the time scale are set, one frame runs at most
// kMaxFixedStepsPerFrame fixed steps, and the frame clock moves with the fixed-step clock.
TEST(TimeTest, OneFrameRunsABoundedNumberOfFixedSteps) {
    struct Case {
        float fixedStep;
        float maximumDelta;
        float timeScale;
        float frameTime;
        int expectedSteps;  // in one frame
    };
    const Case cases[] = {
        {0.02f, 0.3333f, 1.0f, 0.3333f, 16},
        {0.0001f, 0.3333f, 1.0f, 0.3333f, 3333},
        {0.0001f, 10.0f, 1.0f, 10.0f, Time::kMaxFixedStepsPerFrame},
        {0.02f, 0.3333f, 1e6f, 0.3333f, Time::kMaxFixedStepsPerFrame},
        {0.0001f, 10.0f, 3e38f, 10.0f, Time::kMaxFixedStepsPerFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.fixedStep << " s steps, cap " << c.maximumDelta << " s, scale " << c.timeScale);
        testing::TestContext context(c.frameTime);
        Time::fixedDeltaTime(c.fixedStep);
        Time::maximumDeltaTime(c.maximumDelta);
        Time::timeScale(c.timeScale);
        Clock* clock = GameObject::Create("clock")->AddComponent<Clock>();
        context.Tick();
        EXPECT_NEAR(clock->fixedSteps, c.expectedSteps, 1);
        EXPECT_LE(clock->fixedSteps, Time::kMaxFixedStepsPerFrame);
        EXPECT_NEAR(Time::time(), Time::fixedTime(), c.fixedStep * 1.01f);
    }
}

// A slow frame, one whose own work takes longer than the time it covers, is followed by a frame
// that is capped, not by one that must run still more steps: the run loops feed the world the
// time the last frame took, here from a simulated clock that each fixed step advances by `cost`.
TEST(TimeTest, SlowFramesRunABoundedNumberOfStepsAndDoNotFallFurtherBehind) {
    struct Case {
        float fixedStep;
        float cost;  // seconds of work per fixed step
        float timeScale;
        int mostSteps;  // in any frame
    };
    const Case cases[] = {
        {0.02f, 0.01f, 1.0f, 2},  // keeps up: a 1/60 s frame needs one or two steps
        {0.02f, 0.05f, 1.0f, 17},
        {0.0001f, 0.001f, 1.0f, 3334},
        {0.02f, 0.05f, 1000.0f, Time::kMaxFixedStepsPerFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.fixedStep << " s steps costing " << c.cost << " s, scale " << c.timeScale);
        testing::TestContext context;
        Time::fixedDeltaTime(c.fixedStep);
        Time::timeScale(c.timeScale);
        Clock* clock = GameObject::Create("clock")->AddComponent<Clock>();
        // Each frame takes a 60th of a second besides its fixed steps.
        constexpr float kOtherWork = 1.0f / 60.0f;
        float frameTime = kOtherWork;
        std::vector<int> steps;
        for (int frame = 0; frame < 12; ++frame) {
            const int before = clock->fixedSteps;
            context.TickFrame(frameTime);
            steps.push_back(clock->fixedSteps - before);
            frameTime = kOtherWork + static_cast<float>(steps.back()) * c.cost;
        }
        for (int n : steps) EXPECT_LE(n, c.mostSteps);
        // Once the frames are capped the work per frame stays where it is instead of growing.
        for (std::size_t i = 7; i < steps.size(); ++i) EXPECT_LE(steps[i], steps[6] + 1) << "frame " << i;
        EXPECT_TRUE(context.log().Lines().empty());
    }
}

}  // namespace
}  // namespace engine
