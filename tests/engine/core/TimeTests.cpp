#include <gtest/gtest.h>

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

}  // namespace
}  // namespace engine
