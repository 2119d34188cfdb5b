#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TestContext.h"
#include "engine/EngineTypes.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationMarker.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/DataAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/reflection/Reflector.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/SceneLoader.h"
#include "kit/KitTypes.h"

namespace QuorvelGameKit::testing {

using Lines = std::vector<std::string>;

// The target of editor-wired calls in these tests: writes each call's constant string (or
// "<name>" for a call without one) to a list of lines that outlives it.
class EventRecorder : public engine::Behaviour {
public:
    Lines* lines = nullptr;

    void Reflect(engine::Reflector& r) { r.Method("Note", &EventRecorder::Note); }
    void Note(std::string line) {
        if (lines) lines->push_back(std::move(line));
    }
};

inline void RegisterEventsTestTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    engine::RegisterEngineTypes(registry);
    RegisterKitTypes(registry);
    registry.RegisterComponent<EventRecorder>("EventRecorder");
}

// An editor-wired call of `Note` on the recorder of scene object 1 with `line`, as scene text.
inline std::string NoteCall(std::string_view line) {
    return R"({ "calls": [ { "target": { "object": 1, "component": "EventRecorder" }, "method": "Note", "argument": ")" +
           std::string(line) + R"(" } ] })";
}

// Plays a one-second clip once on `object` through an animator: each marker at its time (in
// seconds) calls `_AnimationEvent` with its string on the object's components.
inline engine::Animator* PlayMarkers(engine::GameObject& object,
                                     const std::vector<std::pair<float, std::string>>& markers) {
    auto* clip = engine::DataAsset::CreateInstance<engine::AnimationClip>();
    clip->name("Swing");
    clip->length = 1.0f;
    for (const auto& [time, value] : markers) clip->AddEvent({time, "_AnimationEvent", value});
    auto* controller = engine::DataAsset::CreateInstance<engine::AnimatorController>();
    controller->name("Swinging");
    engine::AnimatorLayer layer;
    layer.name = "Base Layer";
    layer.defaultState = "Swing";
    layer.states.push_back({"Swing", engine::Ref<engine::AnimationClip>(clip)});
    controller->layers.push_back(std::move(layer));
    auto* animator = object.AddComponent<engine::Animator>();
    animator->runtimeAnimatorController(engine::Ref<engine::AnimatorController>(controller));
    return animator;
}

// A world with the engine's and the kit's types, and a recorder on the scene object "Recorder".
struct EventsWorld {
    EventsWorld() { RegisterEventsTestTypes(); }

    // Loads scene text whose object 1 is the recorder's; every EventRecorder in it writes to `lines`.
    bool LoadScene(std::string_view text) {
        engine::ContentErrors errors;
        engine::LoadedContent loaded;
        engine::Scene* scene = context.world().CreateScene("Events");
        const bool ok =
            engine::LoadContentText(text, "events.scene.json", *scene, context.assets(), false, loaded, errors);
        EXPECT_TRUE(ok) << engine::JoinErrors(errors);
        if (!ok) return false;
        for (const auto& [id, object] : loaded.objectsById)
            if (auto* recorder = object->GetComponent<EventRecorder>()) recorder->lines = &lines;
        for (engine::GameObject* root : loaded.roots) context.world().Resume(root);
        return true;
    }

    // Declared before the context, so that moments sent while the world goes still find it.
    Lines lines;
    engine::testing::TestContext context;
};

class EventsTest : public ::testing::Test, protected EventsWorld {};

}  // namespace QuorvelGameKit::testing
