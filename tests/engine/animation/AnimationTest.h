/*
 * Gives animation tests a common fixture: a world ticked in fixed frames, and builders that turn
 * plain specs into clips, controllers and animators. Each animator that MakeAnimator builds shares
 * its object with a MarkerProbe, which appends the markers it receives to the fixture's calls
 * list. Values and Frames read that list back in call order, and WarningCount reads the log of the
 * same context. A derived fixture that overrides SetUp has to call this one first.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TestContext.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/DataAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflection/Reflector.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/rendering/RenderingTypes.h"

namespace engine::testing {

// What a marker called: which method, with which string, in which frame.
struct MarkerCall {
    std::string function;
    std::string value;
    int32_t frame;
};

// Receives markers and records each call in a list that outlives it.
class MarkerProbe : public Behaviour {
public:
    // Points at a list owned by someone else; while it is null, calls are dropped without a
    // record.
    std::vector<MarkerCall>* calls = nullptr;

    // What the "Act" marker does to the animator's object, to show that marker calls survive it.
    enum class Action { None, DestroyObject, DisableAnimator, PlayOther };
    Action action = Action::None;
    // Read only when action is PlayOther.
    std::string otherState;

    void OnStep(std::string value) { Record("OnStep", std::move(value)); }
    // Records before it acts, because DestroyObject destroys the object this probe sits on. No
    // member is read after the switch has acted.
    void Act(std::string value) {
        Record("Act", std::move(value));
        switch (action) {
            case Action::None:
                break;
            case Action::DestroyObject:
                Object::DestroyImmediate(gameObject());
                break;
            case Action::DisableAnimator:
                // Needs an Animator on the same object, since the result is used without a null
                // check; MakeAnimator provides one.
                GetComponent<Animator>()->enabled(false);
                break;
            case Action::PlayOther:
                GetComponent<Animator>()->Play(otherState);
                break;
        }
    }

    // These names and the strings passed to Record are separate literals. Keep them equal, so that
    // a MarkerCall names the method as it was registered.
    void Reflect(Reflector& r) {
        r.Method("OnStep", &MarkerProbe::OnStep);
        r.Method("Act", &MarkerProbe::Act);
    }

private:
    void Record(std::string function, std::string value) {
        if (calls) calls->push_back({std::move(function), std::move(value), Time::frameCount()});
    }
};

// An aggregate, so {"Run", run} is enough and the speed stays 1. A null clip is allowed and makes
// a state without one.
struct StateSpec {
    std::string name;
    AnimationClip* clip = nullptr;
    float speed = 1.0f;
};

// A world ticked in frames of 1/32 s, so that times add up exactly, with helpers that make
// clips, controllers and animators in code.
class AnimationTest : public ::testing::Test {
protected:
    // A power of two, so sums of frames stay exact in a float and tests can compare with
    // EXPECT_EQ. Tests also count in these frames: 4 ticks are 0.125 s, so another value would
    // change their expected results.
    static constexpr float kFrame = 1.0f / 32.0f;

    void SetUp() override {
        RegisterRenderingTypes(TypeRegistry::Global());
        RegisterAnimationTypes(TypeRegistry::Global());
        TypeRegistry::Global().RegisterComponent<MarkerProbe>("MarkerProbe");
    }

    AnimationClip* MakeClip(std::string_view name, float length, bool loop, std::vector<AnimationMarker> markers = {}) {
        auto* clip = DataAsset::CreateInstance<AnimationClip>();
        clip->name(name);
        clip->length = length;
        clip->loop = loop;
        for (AnimationMarker& marker : markers) clip->AddEvent(std::move(marker));
        return clip;
    }

    // One layer per entry; each layer starts in its first state.
    AnimatorController* MakeController(std::vector<std::vector<StateSpec>> layers,
                                       std::vector<AnimatorParameter> parameters = {}) {
        auto* controller = DataAsset::CreateInstance<AnimatorController>();
        controller->name("Controller");
        controller->parameters = std::move(parameters);
        for (std::size_t l = 0; l < layers.size(); ++l) {
            AnimatorLayer layer;
            layer.name = "Layer " + std::to_string(l);
            // front() needs at least one state, so a layer must not be empty. The order of the
            // specs matters for the same reason: {Idle, Run} starts in Idle.
            layer.defaultState = layers[l].front().name;
            for (const StateSpec& spec : layers[l])
                layer.states.push_back({spec.name, Ref<AnimationClip>(spec.clip), spec.speed});
            controller->layers.push_back(std::move(layer));
        }
        return controller;
    }

    // Assigning the controller comes last, and the animator is in its default state on return,
    // before any tick. A second call moves probe to the new object, while both probes go on
    // writing to the one calls list.
    Animator* MakeAnimator(AnimatorController* controller, std::string_view objectName = "Knight") {
        GameObject* object = GameObject::Create(objectName);
        probe = object->AddComponent<MarkerProbe>();
        probe->calls = &calls;
        auto* animator = object->AddComponent<Animator>();
        animator->runtimeAnimatorController(Ref<AnimatorController>(controller));
        return animator;
    }

    std::vector<std::string> Values() const {
        std::vector<std::string> values;
        for (const MarkerCall& call : calls) values.push_back(call.value);
        return values;
    }
    // Entry i belongs to the same call as entry i of Values.
    std::vector<int32_t> Frames() const {
        std::vector<int32_t> frames;
        for (const MarkerCall& call : calls) frames.push_back(call.frame);
        return frames;
    }

    // Counts since the context was made, so a check late in a test includes the warnings of its
    // earlier steps.
    int WarningCount() { return static_cast<int>(context.log().Texts(LogLevel::Warning).size()); }

    TestContext context{kFrame};
    MarkerProbe* probe = nullptr;   // on the object of the last animator made
    std::vector<MarkerCall> calls;  // of every probe
};

}  // namespace engine::testing
