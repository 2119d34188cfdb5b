/*
 * Drives content loading from JSON to live objects: scenes, prefabs, data assets and project
 * settings go in, and the tests check the objects, error lists and settings that come out. The
 * fixture registers the test types, empties the wake log and points its context at the checked-in
 * content, while tests that need unusual files write them to a temporary folder. Immediate loads
 * go through LoadNow or LoadContentText and hand back their errors; LoadScene only files a request
 * that the next Tick carries out. Refusal tests expect a specific message and, in several places,
 * proof that nothing else changed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "TestContext.h"
#include "TestTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialization/FileReader.h"

namespace engine::testing {
namespace {

// QUORVEL_SOURCE_DIR must come from the build. The tests only read this folder; those that write
// files use a TempFolder.
const std::filesystem::path kContent = std::filesystem::path(QUORVEL_SOURCE_DIR) / "tests/data/content";

class SceneLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Content files name their component and asset types by string, so the types have to be
        // registered before anything is loaded.
        RegisterTestTypes();
        // The wake log is static and outlives a single test; without this, names from an earlier
        // test would shift the positions checked below.
        Probe::awakeOrder.clear();
        context.UseAssets(kContent);
    }
    // Loads at once, with no Tick needed. On false the reasons are in errors, which callers print
    // through JoinErrors.
    bool Load(const std::string& name, ContentErrors& errors) {
        return World::FindSystem<SceneSystem>()->LoadNow(name, LoadSceneMode::Single, errors);
    }
    // GoogleTest builds a new fixture object for each test, so each one gets its own context, and
    // it exists before SetUp runs.
    TestContext context;
};

// One scene covers the kinds of field that Probe has, so a field kind added to Probe needs a value
// in the Main scene and a check here.
TEST_F(SceneLoadingTest, BuildsObjectsComponentsAndEveryFieldKind) {
    ContentErrors errors;
    // A failed load has to end the test here, because the lookups below dereference what the scene
    // should contain.
    ASSERT_TRUE(Load("Main", errors)) << JoinErrors(errors);

    GameObject* root = GameObject::Find("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->tag(), "Player");
    EXPECT_EQ(root->layer(), 8);
    EXPECT_TRUE(root->transform()->rotation() == Quaternion::Euler(0, 90, 0));
    GameObject* child = GameObject::Find("Root/Child");
    ASSERT_NE(child, nullptr) << "a child listed before its parent still ends up under it";
    // The scaled offset (2,0,0) turns into (0,0,-2), and the root's own position supplies the
    // remaining (0,2,0).
    EXPECT_TRUE(child->transform()->position() == Vector3(0, 2, -2));  // (1,0,0) scaled 2, turned 90 about Y

    auto* probe = root->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_FLOAT_EQ(probe->speed, 3.5f);
    EXPECT_EQ(probe->count, 4);
    EXPECT_EQ(probe->label, "hello");
    EXPECT_TRUE(probe->direction == Vector3(1, 0, 0));
    EXPECT_TRUE(probe->tint == Color(1, 0.5f, 0, 1));
    EXPECT_EQ(probe->mode, ProbeMode::Fast);
    // A mask has one bit per layer index: layers 0 and 8 give 1 + 256 = 257.
    EXPECT_EQ(probe->mask.value, (1 << 0) | (1 << 8));
    EXPECT_EQ(probe->list, (std::vector<int32_t>{1, 2, 3}));
    // The file can only hold ids, so both handles must have been resolved after loading: target to
    // the object itself, buddy to a component on that same object.
    EXPECT_EQ(probe->target.Get(), child);
    EXPECT_EQ(probe->buddy.Get(), child->GetComponent<Probe>());
    // GetComponent still finds a disabled component; only its enabled flag tells the difference.
    EXPECT_FALSE(child->GetComponent<Probe>()->enabled());
    ASSERT_TRUE(probe->value.IsLive());
    EXPECT_EQ(probe->value->GetInstanceID(), 7001) << "a data asset's instance id is its stable id";
    EXPECT_EQ(probe->value->name(), "Speed");
    // Two hops lead back to the same pointer, so there is one instance per asset. A loader that
    // had to finish one asset before it could hand out a handle to it would never get through such
    // a loop.
    EXPECT_EQ(probe->value->Next->Next.Get(), probe->value.Get()) << "assets that refer to each other";
    ASSERT_TRUE(probe->prefab.IsLive());
    EXPECT_FALSE(probe->prefab->activeInHierarchy()) << "prefabs are templates and never wake";
    EXPECT_TRUE(probe->turn == Quaternion::Euler(0, 45, 0));
    // Evaluation interpolates in floating point, hence a tolerance instead of an exact match.
    EXPECT_NEAR(probe->curve.Evaluate(0.5f), 0.5f, 1e-5f);

    EXPECT_EQ(GameObject::Find("Sleeper"), nullptr);
    // A path descends by child name from a root object. 9 has an exact float value, so a plain
    // equality check is enough.
    EXPECT_EQ(GameObject::Find("Placed Drone/Rotor")->GetComponent<Probe>()->speed, 9.0f);
}

// Waking is a separate step after building: objects, components and handles must all be in place
// before the first component wakes.
TEST_F(SceneLoadingTest, WakesParentsFirstAfterEverythingExists) {
    ContentErrors errors;
    ASSERT_TRUE(Load("Main", errors)) << JoinErrors(errors);
    // File order is Child, Root, ...; waking goes root first, and the disabled child still wakes.
    ASSERT_GE(Probe::awakeOrder.size(), 2u);
    // The size check above keeps these two reads inside the vector. Only the first two places are
    // fixed; the order of later wakes is left open.
    EXPECT_EQ(Probe::awakeOrder[0], "Root");
    EXPECT_EQ(Probe::awakeOrder[1], "Child");
    // Root wakes before Child and yet recorded the name of its target, which works only if the
    // handle was resolved before any waking began.
    EXPECT_EQ(GameObject::Find("Root")->GetComponent<Probe>()->targetNameAtAwake, "Child");
    EXPECT_EQ(std::count(Probe::awakeOrder.begin(), Probe::awakeOrder.end(), "Sleeper"), 0);
}

// A single Invoke must reach both the calls stored in the scene file and a listener added in code.
// The 42 comes from the file, while "raised" is the value passed to Invoke.
TEST_F(SceneLoadingTest, EditorWiredCallsReachTheirMethods) {
    ContentErrors errors;
    ASSERT_TRUE(Load("Main", errors)) << JoinErrors(errors);
    auto* probe = GameObject::Find("Root")->GetComponent<Probe>();
    auto* other = GameObject::Find("Root/Child")->GetComponent<Probe>();
    int runtime = 0;
    // The listener holds a reference to a local variable, so the event must not be raised after
    // this test body returns.
    probe->onDone.AddListener([&runtime](std::string) { ++runtime; });
    probe->onDone.Invoke("raised");
    EXPECT_EQ(other->count, 42) << "constant argument";
    EXPECT_EQ(other->label, "raised") << "dynamic argument";
    EXPECT_EQ(runtime, 1);
    // The return value tells whether some component had a method of that name. The child's Probe
    // is disabled in this scene and still takes the message.
    EXPECT_TRUE(TypeRegistry::SendMessage(*other->gameObject(), "Ping"));
    EXPECT_EQ(other->pings, 1);
    EXPECT_FALSE(TypeRegistry::SendMessage(*other->gameObject(), "Nothing"));
}

// Calls wired in the editor are data and travel with a copy; listeners added at run time belong to
// one event and follow it only when it is moved.
TEST(EventCopies, ACopyKeepsOnlyEditorCallsAndAMoveKeepsEverything) {
    Event<> original;
    // This call has no target and is here only to be counted. It is cleared before each Invoke, so
    // the test does not depend on what a call without a target does.
    original.calls.push_back(PersistentCall{});
    int heard = 0;
    original.AddListener([&heard] { ++heard; });
    Event<> copy(original);
    EXPECT_EQ(copy.GetPersistentEventCount(), 1u);
    std::vector<Event<>> grown;
    grown.push_back(std::move(original));
    // When a vector grows it moves its elements only if their move constructor is noexcept, and
    // otherwise copies those that can be copied. A copy would drop the listener, so this line also
    // holds Event to a noexcept move.
    grown.resize(64);  // reallocates: the first event moves again
    grown.front().calls.clear();
    grown.front().Invoke();
    EXPECT_EQ(heard, 1) << "the runtime listener moved with its event";
    copy.calls.clear();
    copy.Invoke();
    EXPECT_EQ(heard, 1) << "a copy does not take runtime listeners";
}

// Clears the editor-wired calls of its own event when one of them calls it.
class Relay : public Behaviour {
public:
    Event<> onFire;
    int pings = 0;
    // The strings given to Method are what PersistentCall::method is matched against, so they must
    // agree with the names the test wires up.
    void Reflect(Reflector& r) {
        r.Field("onFire", onFire);
        r.Method("Forget", &Relay::Forget);
        r.Method("Ping", &Relay::Ping);
    }
    // When onFire itself makes this call, it empties the list that Invoke is in the middle of.
    // Walking the live vector there would leave Invoke with invalid iterators.
    void Forget() { onFire.calls.clear(); }
    void Ping() { ++pings; }
};

TEST(EventInvoke, ListenersChangingTheEventWhileItRunsCountFromTheNextInvocation) {
    TypeRegistry::Global().RegisterComponent<Relay>("Relay");
    TestContext context;
    auto* relay = GameObject::Create("Relay")->AddComponent<Relay>();
    // The order matters: Forget runs first, so Ping is a call that has already lost its place in
    // the list when its turn comes.
    for (const char* method : {"Forget", "Ping"}) {
        PersistentCall call;
        call.target = relay;
        call.method = method;
        relay->onFire.calls.push_back(call);
    }
    int laterHeard = 0;
    // Kept in a variable because AddListener and RemoveListener must be given the same delegate.
    const Delegate<> later([&laterHeard] { ++laterHeard; });
    // Added ahead of the listener it removes, so the removal happens while that listener is still
    // waiting for its turn in the same Invoke.
    relay->onFire.AddListener([&] { relay->onFire.RemoveListener(later); });
    relay->onFire.AddListener(later);

    relay->onFire.Invoke();
    EXPECT_EQ(relay->pings, 1) << "the editor-wired call after the one that cleared the list";
    EXPECT_EQ(laterHeard, 1) << "the runtime listener removed by the one before it";
    // Both changes count from here: no editor-wired calls are left and the second listener is
    // gone, so the two totals stay at 1.
    relay->onFire.Invoke();
    EXPECT_EQ(relay->pings, 1);
    EXPECT_EQ(laterHeard, 1);
}

// Handles that point inside the copied tree must lead to the copied objects, while handles to
// anything outside it keep their target.
TEST_F(SceneLoadingTest, InstantiateCopiesFieldsAndRemapsInnerHandles) {
    ContentErrors errors;
    GameObject* prefab = context.assets()->LoadPrefab("Prefabs/Drone", errors);
    ASSERT_NE(prefab, nullptr) << JoinErrors(errors);
    GameObject* copy = Instantiate(prefab);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Drone(Clone)");
    EXPECT_TRUE(copy->activeInHierarchy());
    auto* probe = copy->GetComponent<Probe>();
    GameObject* rotor = copy->transform()->Find("Rotor")->gameObject();
    EXPECT_FLOAT_EQ(probe->speed, 4.0f);
    EXPECT_EQ(probe->target.Get(), rotor) << "points at the copy, not the prefab's rotor";
    EXPECT_EQ(probe->buddy.Get(), rotor->GetComponent<Probe>());
    // Body and rotor point at each other, so neither handle can be remapped until both copies
    // exist.
    EXPECT_EQ(rotor->GetComponent<Probe>()->buddy.Get(), probe);
    EXPECT_EQ(probe->value.Get(), prefab->GetComponent<Probe>()->value.Get()) << "outside handles stay";
    // The wake is logged under the cloned name, so the copy must be renamed before it wakes, and
    // it must wake exactly once.
    EXPECT_EQ(std::count(Probe::awakeOrder.begin(), Probe::awakeOrder.end(), "Drone(Clone)"), 1);

    Transform* holder = GameObject::Create("Holder")->transform();
    holder->position(Vector3(10, 0, 0));
    // The source is the rotor of the first copy. Its local position (0,1,0) is kept and lands at
    // (10,0,0) + (0,1,0) = (10,1,0).
    GameObject* under = Instantiate(rotor, holder);
    EXPECT_TRUE(under->transform()->position() == Vector3(10, 1, 0)) << "local pose applied under the parent";
    // Instantiating a component copies its whole object and returns the matching component of the
    // copy. The source was already a clone, so the suffix appears twice.
    auto* component = Instantiate(probe);
    EXPECT_NE(component, probe);
    EXPECT_EQ(component->gameObject()->name(), "Drone(Clone)(Clone)");
}

TEST_F(SceneLoadingTest, SceneLoadsHappenAtTheEndOfTheFrame) {
    ContentErrors errors;
    ASSERT_TRUE(Load("Main", errors)) << JoinErrors(errors);
    GameObject* keeper = GameObject::Create("Keeper");
    Object::DontDestroyOnLoad(keeper);
    // A raw pointer could not be asked whether its object still exists once the scene is gone; a
    // Ref can.
    Ref<GameObject> root(GameObject::Find("Root"));

    // This only files the request. The old scene stays usable until the end of the frame, so code
    // that asks for a load can finish its work first.
    SceneManager::LoadScene("Second");
    EXPECT_TRUE(root.IsLive());
    context.Tick();
    EXPECT_FALSE(root.IsLive());
    EXPECT_NE(GameObject::Find("Second Root"), nullptr);
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Second");

    // Additive keeps what is loaded, so Second and Main make two scenes. The kept object does not
    // add one of its own.
    SceneManager::LoadScene("Main", LoadSceneMode::Additive);
    context.Tick();
    EXPECT_NE(GameObject::Find("Second Root"), nullptr);
    EXPECT_NE(GameObject::Find("Root"), nullptr);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
}

TEST_F(SceneLoadingTest, AFailedLoadLeavesTheLoadedSceneAlone) {
    ContentErrors errors;
    ASSERT_TRUE(Load("Second", errors));
    // Taken after the good load, as the baseline that the failed one must return to.
    const std::size_t live = ObjectRegistry::LiveCount();
    SceneManager::LoadScene("Broken");
    context.Tick();
    EXPECT_NE(GameObject::Find("Second Root"), nullptr);
    // Names alone would miss half-built objects that no lookup finds; the total count shows them.
    EXPECT_EQ(ObjectRegistry::LiveCount(), live);
    // LoadScene has no error list to fill, so a load that fails during the Tick reports its
    // reasons in the log.
    EXPECT_TRUE(context.log().Contains("'NoSuchThing' is not a component type"));
}

// Paths are relative to the content folder and leave out the file extension; a path with no asset
// behind it gives null.
TEST_F(SceneLoadingTest, ResourcesFindAssetsAndPrefabsByPath) {
    auto* speed = Resources::Load<TestValue>("Variables/Speed");
    ASSERT_NE(speed, nullptr);
    EXPECT_FLOAT_EQ(speed->Value, 2.5f);
    EXPECT_EQ(Resources::Load<TestValue>("Variables/Speed"), speed) << "loaded once";
    EXPECT_NE(Resources::Load<GameObject>("Prefabs/Drone"), nullptr);
    EXPECT_EQ(Resources::Load<TestValue>("Variables/Missing"), nullptr);
}

TEST(ProjectSettings, SetTheFixedStepAndRefuseOneOutOfRange) {
    TestContext context;
    TempFolder folder;
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before anything reads it. Each call replaces the earlier text.
    auto write = [&](const char* text) { std::ofstream(folder.path() / "project.json") << text; };
    write(R"({"format": 1, "physics": {"fixedTimestep": 0.01}})");
    AssetDatabase assets(folder.path());
    ContentErrors errors;
    ASSERT_TRUE(assets.LoadProjectSettings(errors)) << JoinErrors(errors);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f);
    // Zero, a step so short that one frame would run millions of them, and one past a second.
    for (const char* step : {"0", "1e-9", "-0.02", "2"}) {
        SCOPED_TRACE(step);
        // The steps are kept as text so that the file holds exactly this spelling, for instance
        // {"format": 1, "physics": {"fixedTimestep": 1e-9}}.
        write((std::string(R"({"format": 1, "physics": {"fixedTimestep": )") + step + "}}").c_str());
        // Keeps the count of one below tied to this step alone.
        errors.clear();
        EXPECT_FALSE(assets.LoadProjectSettings(errors));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].message.find("physics.fixedTimestep: expected seconds from 0.0001 to 1"), std::string::npos)
            << errors[0].message;
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f) << "a refused file changes nothing";
    }
}

// project.json sets the size limit of every file read after it; a scene over it, a pipe in a
// scene's place and a scene with a NUL after its document are each refused with one line naming
// the file.
TEST(ProjectSettings, TheFileSizeLimitAppliesToTheScenesReadAfterIt) {
    // Declared before the context, so it is destroyed after it and the folder outlasts whatever
    // reads from it.
    TempFolder folder;
    TestContext context;
    std::ofstream(folder.path() / "project.json") << R"({"format": 1, "maxFileKiB": 1})";
    std::filesystem::create_directories(folder.path() / "Scenes");
    const std::string scene = R"({"format": 1, "objects": []})";
    // Binary mode writes the bytes unchanged, which matters because the cases depend on exact
    // sizes and offsets.
    auto write = [&](const char* name, const std::string& text) {
        std::ofstream(folder.path() / "Scenes" / (std::string(name) + ".scene.json"), std::ios::binary) << text;
    };
    // The limit of 1 KiB is 1024 bytes and the document takes 28, so 996 spaces fill the file
    // exactly. The next file gets 997 and is one byte over.
    write("AtTheLimit", scene + std::string(1024 - scene.size(), ' '));
    write("OverTheLimit", scene + std::string(1025 - scene.size(), ' '));
    // The document fills offsets 0 to 27, which puts the NUL at byte 28 and, with columns counted
    // from 1, at column 29. A string literal would have ended at the NUL, hence the explicit
    // length.
    write("TrailingNul", scene + std::string(1, '\0') + "garbage");
    // An ordinary blocking open of a pipe for reading waits for a writer, and none ever comes
    // here. The refusal must therefore happen without waiting, or the test would hang.
    ASSERT_EQ(::mkfifo((folder.path() / "Scenes/Pipe.scene.json").c_str(), 0600), 0);
    // The settings take hold inside this call, so project.json has to be on disk before it.
    context.UseAssets(folder.path());
    EXPECT_EQ(FileReader::MaxBytes(), 1024);

    auto* scenes = World::FindSystem<SceneSystem>();
    ContentErrors errors;
    EXPECT_TRUE(scenes->LoadNow("AtTheLimit", LoadSceneMode::Single, errors)) << JoinErrors(errors);
    // Faults of the file as a whole carry the position 0:0; only the NUL has a real line and
    // column.
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"OverTheLimit", "OverTheLimit.scene.json:0:0: no scene 'OverTheLimit' (is over the size limit of 1024 bytes"},
        {"Pipe", "Pipe.scene.json:0:0: no scene 'Pipe' (is not a regular file"},
        {"TrailingNul", "TrailingNul.scene.json:1:29: NUL byte (byte 28)"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.name);
        errors.clear();
        EXPECT_FALSE(scenes->LoadNow(bad.name, LoadSceneMode::Single, errors));
        ASSERT_EQ(errors.size(), 1u) << JoinErrors(errors);
        EXPECT_NE(errors[0].ToString().find(bad.message), std::string::npos) << errors[0].ToString();
    }
}

TEST(ProjectSettings, RefuseAFileSizeLimitOutOfRange) {
    TestContext context;
    TempFolder folder;
    AssetDatabase assets(folder.path());
    // One value below the range, one negative, and one past the top: 4194304 KiB is 4 GiB, and
    // 4194305 is the first refused size.
    for (const char* kib : {"0", "-1", "4194305"}) {
        SCOPED_TRACE(kib);
        std::ofstream(folder.path() / "project.json") << R"({"format": 1, "maxFileKiB": )" << kib << "}";
        ContentErrors errors;
        EXPECT_FALSE(assets.LoadProjectSettings(errors));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].message.find("maxFileKiB: expected KiB (1024 bytes) from 1 to 4194304"), std::string::npos)
            << errors[0].message;
        // The default must still be in force, which also means that a limit set by another test in
        // the same process must not linger.
        EXPECT_EQ(FileReader::MaxBytes(), FileReader::kDefaultMaxBytes);
    }
}

TEST(ProjectSettings, RefuseNavigationSettingsThatCannotBuildAMesh) {
    TestContext context;
    TempFolder folder;
    AssetDatabase assets(folder.path());
    // Each file breaks one setting and leaves the others out, so the single error can only be
    // about the one named.
    const struct {
        const char* navigation;
        const char* named;
    } cases[] = {
        {R"({"agentRadius": 0})", "agentRadius"},
        {R"({"cellSize": -0.1})", "cellSize"},
        {R"({"stepHeight": -1})", "stepHeight"},
        {R"({"maxSlope": 90})", "maxSlope"},
    };
    for (const auto& c : cases) {
        std::ofstream(folder.path() / "project.json") << R"({"format": 1, "navigation": )" << c.navigation << "}";
        ContentErrors errors;
        EXPECT_FALSE(assets.LoadProjectSettings(errors)) << c.navigation;
        ASSERT_EQ(errors.size(), 1u) << c.navigation;
        EXPECT_NE(errors[0].message.find(c.named), std::string::npos) << errors[0].message;
    }
    std::ofstream(folder.path() / "project.json") << R"({"format": 1, "sortingLayers": ["Back", "Default", "Front"]})";
    ContentErrors errors;
    ASSERT_TRUE(assets.LoadProjectSettings(errors)) << JoinErrors(errors);
    // The index is the place in the list: Back 0, Default 1, Front 2. A name that is not listed
    // gets the index of Default.
    EXPECT_EQ(assets.settings().SortingLayerIndex("Front"), 2);
    EXPECT_EQ(assets.settings().SortingLayerIndex("Unlisted"), 1) << "unknown names sort as Default";
}

TEST(StableIds, AnAssetKeepsItsIdAcrossWorlds) {
    RegisterTestTypes();
    int32_t first = 0;
    {
        // This context ends with the block, so the asset below is loaded again in a new world
        // instead of being found in the old one.
        TestContext context;
        context.UseAssets(kContent);
        first = Resources::Load<TestValue>("Variables/Other")->GetInstanceID();
    }
    TestContext context;
    context.UseAssets(kContent);
    EXPECT_EQ(Resources::Load<TestValue>("Variables/Other")->GetInstanceID(), first);
    // The line above has already loaded the asset, so the lookup by id does not depend on which
    // argument is evaluated first.
    EXPECT_EQ(Object::FindObjectFromInstanceID(7002), Resources::Load<TestValue>("Variables/Other"));
}

struct BadFile {
    // The file's stem under Bad and also the name of the generated test, so it must be unique and
    // hold only letters, digits and underscores.
    const char* name;
    const char* position;  // line:column of the fault
    const char* message;
    // GoogleTest finds this by argument-dependent lookup; without it a failing parameter would be
    // printed as raw bytes.
    friend void PrintTo(const BadFile& bad, std::ostream* out) { *out << bad.name; }
};

class BadSceneTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadSceneTest, IsRefusedWithOneClearMessageAndNothingLeftBehind) {
    RegisterTestTypes();
    TestContext context;
    context.UseAssets(kContent);
    // Taken before the load so that any object left behind shows. The scene created further down
    // is not part of this count, or the final comparison could not hold.
    const std::size_t live = ObjectRegistry::LiveCount();
    const BadFile& bad = GetParam();
    std::string text, readError;
    const auto file = kContent / "Bad" / (std::string(bad.name) + ".scene.json");
    ASSERT_TRUE(ReadTextFile(file, text, readError)) << readError;

    ContentErrors errors;
    LoadedContent loaded;
    Scene* scene = context.world().CreateScene("Bad");
    EXPECT_FALSE(LoadContentText(text, bad.name, *scene, context.assets(), true, loaded, errors));
    ASSERT_EQ(errors.size(), 1u) << JoinErrors(errors);
    const std::string line = errors[0].ToString();
    // The name handed to the loader starts the line, as in "UnknownField:2:69: ", so both the file
    // and the exact position are checked.
    EXPECT_NE(line.find(std::string(bad.name) + ":" + bad.position + ": "), std::string::npos) << line;
    EXPECT_NE(line.find(bad.message), std::string::npos) << line;
    EXPECT_EQ(scene->rootCount(), 0u);
    EXPECT_EQ(ObjectRegistry::LiveCount(), live);
}

// Each file carries one fault, and editing it moves the expected line and column. IntOverflow uses
// 2147483648, one more than the largest 32-bit integer.
INSTANTIATE_TEST_SUITE_P(
    Files, BadSceneTest,
    ::testing::Values(BadFile{"Malformed", "2:13", "syntax error"},
                      BadFile{"UnknownType", "2:40",
                              "objects[0].components[0].type: 'NoSuchThing' is not a component type"},
                      BadFile{"UnknownField", "2:69", "objects[0].components[0].fields.sped: no such field"},
                      BadFile{"WrongType", "2:70", "fields.speed: expected a number, found a string"},
                      BadFile{"DanglingId", "2:71", "fields.target: no object with id 9 in this file"},
                      BadFile{"DuplicateId", "3:11", "objects[1].id: id 1 is already used by objects[0]"},
                      BadFile{"ParentCycle", "2:24", "objects[0].parent: object 1 is its own ancestor"},
                      BadFile{"FutureFormat", "1:13", "format: expected version 1, found 7"},
                      BadFile{"BadEnum", "2:69", "fields.mode: 'Sideways' is not a value of ProbeMode"},
                      BadFile{"WrongHandleType", "2:70", "fields.buddy: expected a handle to Probe, found a Transform"},
                      BadFile{"IntOverflow", "2:70", "fields.count: expected a 32-bit integer, found 2147483648"},
                      BadFile{"EscapingPath", "2:70", "is not a path inside the assets folder"},
                      BadFile{"UnknownTag", "2:21", "objects[0].tag: 'Boss' is not a tag of the project"},
                      BadFile{"UnknownMethod", "2:84", "Probe has no method 'Explode'"}),
    [](const auto& info) { return std::string(info.param.name); });

// A data asset whose fields are named like Probe's, so that one fault can be written into a scene
// component and into an asset file alike.
class ProbeLike : public DataAsset {
public:
    // These names and types must stay in step with Probe's, because the messages for both are
    // compared word for word.
    float speed = 1.0f;
    int32_t count = 0;
    Ref<TestValue> value;
    void Reflect(Reflector& r) {
        r.Field("speed", speed);
        r.Field("count", count);
        r.Field("value", value);
    }
};

// The search resumes behind the inserted text, so a replacement that contains the searched text
// cannot loop. The searched text must not be empty.
std::string Replace(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A component in a scene and a data asset file are entries of one kind: the same members, types
// and fields are checked the same way, with the same message after the entry's own path.
TEST(ContentEntries, ABadAssetFileGetsTheErrorOfTheSameFaultInASceneComponent) {
    RegisterTestTypes();
    TypeRegistry::Global().RegisterAsset<ProbeLike>("ProbeLike");
    TestContext context;
    TempFolder folder;
    context.UseAssets(folder.path());
    const struct {
        const char* members;  // of the entry; $T is the type's name
        const char* message;  // after the entry's path
    } cases[] = {
        {R"("type": "$T", "fields": {"sped": 3})", "fields.sped: no such field"},
        {R"("type": "$T", "fields": {"speed": "fast"})", "fields.speed: expected a number, found a string"},
        {R"("type": "$T", "fields": {"speed": 1, "speed": 2})", "fields.speed: appears twice"},
        {R"("type": "$T", "fields": {"count": 2147483648})",
         "fields.count: expected a 32-bit integer, found 2147483648"},
        {R"("type": "$T", "fields": [1])", "fields: expected an object, found an array"},
        {R"("type": "$T", "extra": 1)", "extra: no such member"},
        {R"("type": "$T", "type": "$T")", "type: appears twice"},
        {R"("type": 5)", "type: expected a string, found an integer"},
        {R"("fields": {})", "missing member 'type'"},
        {R"("type": "$T", "fields": {"value": {"asset": "Variables/Missing"}})",
         "fields.value: no asset 'Variables/Missing' in the assets folder"},
        {R"("type": "$T", "fields": {"value": {"asset": "../Outside"}})",
         "fields.value: '../Outside' is not a path inside the assets folder"},
    };
    // Counting up gives each case its own file name and stable id, starting with Bad7401 and 7401,
    // so no case meets an asset of an earlier one.
    int32_t id = 7400;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.members);
        const std::string name = "Bad" + std::to_string(++id);
        std::ofstream(folder.path() / (name + AssetDatabase::kAssetExtension))
            << R"({"format": 1, "id": )" << id << ", " << Replace(c.members, "$T", "ProbeLike") << "}";
        ContentErrors assetErrors;
        EXPECT_EQ(context.assets()->LoadAsset(name, assetErrors), nullptr);
        ASSERT_EQ(assetErrors.size(), 1u) << JoinErrors(assetErrors);
        // An asset file is itself the entry, so the message has no path in front of it and must
        // match completely.
        EXPECT_EQ(assetErrors[0].message, c.message);
        EXPECT_GT(assetErrors[0].line, 0u);

        // The same members with the other type name, placed in the only component of the only
        // object.
        const std::string scene =
            R"({"format": 1, "objects": [{"id": 1, "components": [{)" + Replace(c.members, "$T", "Probe") + "}]}]}";
        ContentErrors sceneErrors;
        LoadedContent loaded;
        EXPECT_FALSE(LoadContentText(scene, "bad", *context.world().CreateScene("Bad"), context.assets(), false, loaded,
                                     sceneErrors));
        ASSERT_EQ(sceneErrors.size(), 1u) << JoinErrors(sceneErrors);
        // Most messages begin with a member path and are joined by a dot, as in
        // "objects[0].components[0].fields.sped: no such field". A missing member has no path of
        // its own, so the entry's path is followed by a colon instead.
        const char* separator = std::string_view(c.message).starts_with("missing") ? ": " : ".";
        EXPECT_EQ(sceneErrors[0].message, std::string("objects[0].components[0]") + separator + c.message);
    }
}

}  // namespace
}  // namespace engine::testing
