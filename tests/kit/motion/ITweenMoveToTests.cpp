/*
 * Checks a move to a point or along a path that begins by itself in the mover's first frame. The
 * fixture owns one crate, and the tests build movers for it, tick the context and read the crate's
 * position, the tween count and the completion event. Cases that share the crate put it back first
 * and stop its tween before the next mover is made. The last test builds everything from scene
 * text instead and follows the arrival through a shared event to a second mover.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "MotionTest.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/SceneLoader.h"
#include "engine/tween/Tween.h"
#include "kit/motion/ITweenMoveBy.h"
#include "kit/motion/ITweenMoveTo.h"
#include "kit/motion/Path.h"

namespace QuorvelGameKit::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The target of editor-wired calls in the scene test: notes each call's constant string.
class MoveRecorder : public engine::Behaviour {
public:
    // Not owned: it points at a list in the test body, which has to outlive the calls. It is null
    // from loading until the test sets it, and a note that comes in that time is dropped.
    std::vector<std::string>* lines = nullptr;

    // The scene text names the method as a string, so it can be called from there only under the
    // name given here.
    void Reflect(engine::Reflector& r) { r.Method("Note", &MoveRecorder::Note); }
    void Note(std::string line) {
        if (lines) lines->push_back(std::move(line));
    }
};

class ITweenMoveToTest : public MotionTest {
protected:
    void SetUp() override {
        crate = engine::GameObject::Create("Crate");
        // Needed before any scene text with this type name is loaded, since the loader has just
        // the string to go by.
        engine::TypeRegistry::Global().RegisterComponent<MoveRecorder>("MoveRecorder");
    }

    // A linear move of the crate, set up by `configure`; it starts before its first frame.
    ITweenMoveTo* MakeMover(const std::function<void(ITweenMoveTo&)>& configure) {
        return Make<ITweenMoveTo>("Mover", [&](ITweenMoveTo& m) {
            m.Target = crate;
            m.EaseType = engine::tween::EaseType::linear;
            m.Value.FloatValue = 1.0f;
            // Runs last so that a test can override the defaults above, as the "no target" case
            // does with Target and the speed cases do with Value.
            configure(m);
        });
    }
    engine::Vector3 CratePosition() const { return crate->transform()->position(); }

    engine::GameObject* crate = nullptr;
};

// The tween starts in the mover's first frame and advances from the next: 1 + 50 frames of 0.02 s
// are one second of movement.
TEST_F(ITweenMoveToTest, ValueIsADurationOrASpeedAsMoveTypeSays) {
    struct Case {
        MoveType type;
        float value;
        float xAfterOneSecond;
    };
    // All rows aim at x = 10. A time of 5 s is 2 m/s, so x is 2 after a second; a speed of 5 gives
    // 5; a speed of 20 arrives after half a second and stays at 10.
    const Case cases[] = {{MoveType::time, 5.0f, 2.0f}, {MoveType::speed, 5.0f, 5.0f}, {MoveType::speed, 20.0f, 10.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << engine::EnumInfoOf<MoveType>().NameOf(static_cast<int>(c.type)) << " " << c.value);
        crate->transform()->position(engine::Vector3::zero());
        ITweenMoveTo* mover = MakeMover([&](ITweenMoveTo& m) {
            m.Position = {10.0f, 0.0f, 0.0f};
            m.MoveType = c.type;
            m.Value.FloatValue = c.value;
        });
        context.Tick(51);
        EXPECT_TRUE(Near(CratePosition(), {c.xAfterOneSecond, 0.0f, 0.0f}, 1e-3f));
        // In the first two rows the crate is still on its way here, with 8 m and 5 m to go.
        // Without the stop the old tween could go on moving it during the next row.
        engine::tween::Tween::Stop(crate);
        engine::Object::DestroyImmediate(mover->gameObject());
    }
}

TEST_F(ITweenMoveToTest, StartsOnceBeforeItsFirstFrameAndRaisesOnCompleteOnceAtTheEnd) {
    int completions = 0;
    ITweenMoveTo* mover = MakeMover([](ITweenMoveTo& m) { m.Position = {0.0f, 4.0f, 0.0f}; });
    mover->OnComplete.AddListener([&] { ++completions; });
    EXPECT_EQ(engine::tween::Tween::Count(crate), 0u) << "nothing before the first frame";
    context.Tick();
    EXPECT_EQ(engine::tween::Tween::Count(crate), 1u);
    // The first frame only started the tween, so these 49 bring it to 0.98 s of its 1 s, one frame
    // short of the end.
    context.Tick(49);
    EXPECT_EQ(completions, 0);
    // One frame is enough to finish. The other four would show a second completion or a restart.
    context.Tick(5);
    EXPECT_TRUE(Near(CratePosition(), {0.0f, 4.0f, 0.0f}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(engine::tween::Tween::Count(crate), 0u) << "and it does not start again";
}

TEST_F(ITweenMoveToTest, StoreCurrentPositionThenMoveSendsTheTargetToTheMoversPlace) {
    ITweenMoveTo* mover = MakeMover([](ITweenMoveTo& m) { m.Position = engine::Vector3::zero(); });
    mover->transform()->position({3.0f, -2.0f, 7.0f});
    context.Tick();
    // The first frame has already begun a move to the old Position, zero. Storing has to come
    // before the call, so that the new move goes to the mover's own place and not to the old one.
    mover->_StoreCurrentPosition();
    mover->_MoveToObject();
    context.Tick(60);
    EXPECT_TRUE(Near(CratePosition(), {3.0f, -2.0f, 7.0f}));
}

TEST_F(ITweenMoveToTest, PathsComeFromItsOwnPointsOrASharedPathAndStopHaltsTheMove) {
    auto* route = engine::GameObject::Create("Route")->AddComponent<Path>();
    route->Points = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}};
    for (const pathTypes type : {pathTypes::localPath, pathTypes::globlePath}) {
        SCOPED_TRACE(static_cast<int>(type));
        crate->transform()->position({9.0f, 9.0f, 9.0f});
        ITweenMoveTo* mover = MakeMover([&](ITweenMoveTo& m) {
            m.PathType = type;
            // The mirror image of the shared route, so the end point tells which of the two paths
            // was followed. Position lies far from both and would show if it were used instead.
            m.LocalPath = {{0, 0, 0}, {-4, 0, 0}, {-4, 0, -4}};
            m.GlobalPath = route;
            m.Position = {100.0f, 0.0f, 0.0f};
            m.MoveToPath = false;
        });
        context.Tick(2);
        // One frame starts the tween and one advances it by 0.02 s. On about 8 m of path in 1 s
        // that is some 0.16 m, while a crate still travelling from (9, 9, 9) would be many metres
        // away.
        EXPECT_LT(CratePosition().magnitude(), 0.25f) << "without movetopath it jumps onto the first point";
        context.Tick(60);
        EXPECT_TRUE(Near(CratePosition(),
                         type == pathTypes::localPath ? engine::Vector3(-4, 0, -4) : engine::Vector3(4, 0, 4)));

        // The first run is over, so this starts a second one. Ten frames leave it well short of
        // its 1 s, and the stop therefore catches a crate in motion.
        mover->_MoveToObject();
        context.Tick(10);
        mover->_StopToMove();
        const engine::Vector3 stopped = CratePosition();
        context.Tick(10);
        EXPECT_EQ(CratePosition(), stopped);
        EXPECT_EQ(engine::tween::Tween::Count(crate), 0u);
        engine::Object::DestroyImmediate(mover->gameObject());
    }
}

// What `quorvel validate` lists for settings that cannot work, and what they do at run time:
// nothing, or a move the tween accepts, and never a transform that is not finite.
TEST_F(ITweenMoveToTest, BrokenSettingsWarnAndNeverWriteNaN) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One point gives no line to follow. The component itself is present, so this is a different
    // case from a GlobalPath that is not set.
    auto* single = engine::GameObject::Create("Single")->AddComponent<Path>();
    single->Points = {{1, 1, 1}};
    struct Case {
        const char* name;
        std::function<void(ITweenMoveTo&)> setup;
        const char* warning;
    };
    const Case cases[] = {
        {"no target", [](ITweenMoveTo& m) { m.Target = nullptr; }, "Target is not set"},
        {"no shared path", [](ITweenMoveTo& m) { m.PathType = pathTypes::globlePath; }, "GlobalPath is not set"},
        {"a one-point path",
         [&](ITweenMoveTo& m) {
             m.PathType = pathTypes::globlePath;
             m.GlobalPath = single;
         },
         "GlobalPath.Points holds 1 point(s)"},
        {"an empty path", [](ITweenMoveTo& m) { m.PathType = pathTypes::localPath; }, "LocalPath holds 0 point(s)"},
        {"speed 0",
         [](ITweenMoveTo& m) {
             m.MoveType = MoveType::speed;
             m.Value.FloatValue = 0.0f;
         },
         "Value is a speed and must be above 0"},
        {"negative time", [](ITweenMoveTo& m) { m.Value.FloatValue = -2.0f; }, "Value must be 0 or more seconds"},
        {"NaN position", [&](ITweenMoveTo& m) { m.Position.y = nan; }, "Position is not a finite point"},
        {"NaN delay", [&](ITweenMoveTo& m) { m.Delay.FloatValue = nan; }, "Delay must be 0 or more seconds"},
        {"missing variable", [](ITweenMoveTo& m) { m.Looktime.Mode = 1; }, "Looktime reads a FloatVariable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        crate->transform()->position({5.0f, 5.0f, 5.0f});
        ITweenMoveTo* mover = MakeMover([&](ITweenMoveTo& m) {
            m.Position = {1.0f, 2.0f, 3.0f};
            // Comes after Position is filled in, so a case breaks one setting and keeps the rest:
            // the NaN case ends up with (1, NaN, 3).
            c.setup(m);
        });
        EXPECT_THAT(::testing::PrintToString(Warnings(*mover)), HasSubstr(c.warning));
        // 60 frames are 1.2 s, longer than the default 1 s move, so the start, the way and the end
        // are all looked at. The assertion stops at the first bad frame instead of repeating the
        // failure.
        for (int frame = 0; frame < 60; ++frame) {
            context.Tick();
            ASSERT_TRUE(IsFinite(CratePosition()));
        }
        engine::tween::Tween::Stop(crate);
        engine::Object::DestroyImmediate(mover->gameObject());
    }
    // The counterpart to the cases: the shared defaults give no warning, so each warning above
    // comes from the setting its case changed.
    auto* fine = MakeMover([](ITweenMoveTo& m) { m.Position = {1.0f, 2.0f, 3.0f}; });
    EXPECT_TRUE(Warnings(*fine).empty()) << ::testing::PrintToString(Warnings(*fine));
}

// A crate carried along a shared path; its arrival raises a shared event, whose listener notes
// it and lifts the gate: the whole chain is wired in the scene file.
TEST_F(ITweenMoveToTest, ASceneFilesCrateArrivesAlongItsPathAndStartsTheEventChain) {
    // The scene brings its own "Crate" and the test looks it up by name, so the one from SetUp
    // must be gone first.
    engine::Object::DestroyImmediate(crate);
    engine::testing::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "Events");
    // The unnamed stream closes at the end of this statement, so the file is complete on disk
    // before the context is pointed at the folder.
    std::ofstream(folder.path() / "Events" / "CrateArrived.asset.json")
        << R"({ "format": 1, "type": "GameEvent", "id": 5201 })";
    context.UseAssets(folder.path());

    // Control passes from the crate's OnComplete to Raise on the asset, then to the Gate's
    // listener, which calls Note and _MoveByObject. Crate and Gate know only the asset, named by
    // its path in the folder without the ending.
    const std::string scene = R"({ "format": 1, "objects": [
        { "id": 1, "name": "Recorder", "components": [ { "type": "MoveRecorder" } ] },
        { "id": 2, "name": "Route", "components": [ { "type": "Path", "fields": {
            "Points": [ [0, 0, 0], [6, 0, 0], [6, 0, 8] ] } } ] },
        { "id": 3, "name": "Crate", "components": [ { "type": "ITweenMoveTo", "fields": {
            "Target": { "object": 3 }, "PathType": "globlePath", "GlobalPath": { "object": 2, "component": "Path" },
            "MoveToPath": true, "MoveType": "speed", "Value": { "FloatValue": 10 }, "EaseType": "linear",
            "OnComplete": { "calls": [ { "target": { "asset": "Events/CrateArrived" }, "method": "Raise" } ] } } } ] },
        { "id": 4, "name": "Gate", "components": [
            { "type": "GameEventListener", "fields": { "Event": { "asset": "Events/CrateArrived" }, "Response": { "calls": [
                { "target": { "object": 1, "component": "MoveRecorder" }, "method": "Note", "argument": "arrived" },
                { "target": { "object": 4, "component": "ITweenMoveBy" }, "method": "_MoveByObject" } ] } } },
            { "type": "ITweenMoveBy", "fields": { "Target": { "object": 4 }, "Amount": [0, 3, 0],
                "Value": { "FloatValue": 0.5 }, "EaseType": "linear" } } ] } ] })";
    engine::ContentErrors errors;
    engine::LoadedContent loaded;
    ASSERT_TRUE(engine::LoadContentText(scene, "crate.scene.json", *context.world().CreateScene("Yard"),
                                        context.assets(), false, loaded, errors))
        << engine::JoinErrors(errors);
    std::vector<std::string> lines;
    // Done before the roots are resumed, so that no note can arrive while the recorder has no
    // list.
    for (const auto& [id, object] : loaded.objectsById)
        if (auto* recorder = object->GetComponent<MoveRecorder>()) recorder->lines = &lines;
    for (engine::GameObject* root : loaded.roots) context.world().Resume(root);
    engine::GameObject* loadedCrate = engine::GameObject::Find("Crate");
    engine::GameObject* gate = engine::GameObject::Find("Gate");
    ASSERT_TRUE(loadedCrate && gate);

    // 14 m of straight lines at 10 m/s; the smooth curve through the corner runs a little wider.
    int frames = 0;
    // The limit ends the loop if the event never comes; the frame checks below then fail.
    while (lines.empty() && frames < 200) {
        context.Tick();
        ++frames;
        // As long as nothing has been noted the crate must not stand on the last point: arrival
        // and event belong to the same frame.
        if (lines.empty()) {
            EXPECT_NE(loadedCrate->transform()->position(), engine::Vector3(6.0f, 0.0f, 8.0f));
        }
    }
    // 14 m at 10 m/s are 1.4 s, or 70 frames, and the frame that starts the tween comes on top.
    // The upper bound leaves room for the longer curve.
    EXPECT_GT(frames, 70);
    EXPECT_LT(frames, 90);
    EXPECT_TRUE(Near(loadedCrate->transform()->position(), {6.0f, 0.0f, 8.0f}));
    EXPECT_THAT(lines, ElementsAre("arrived"));
    // 0.6 s, enough for the Gate's own 0.5 s move, which began only with the event.
    context.Tick(30);
    EXPECT_TRUE(Near(gate->transform()->position(), {0.0f, 3.0f, 0.0f}));
    EXPECT_THAT(lines, ElementsAre("arrived")) << "once";
}

}  // namespace
}  // namespace QuorvelGameKit::testing
