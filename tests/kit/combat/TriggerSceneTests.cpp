/*
 * Loads a scene from test content and plays it from outside, by moving a crate and a hero between
 * two zones and reading what changed. SetUp registers the types and points asset loading at the
 * content folder before it loads the scene that uses both. Visits build on each other: whatever
 * one leaves behind is the starting state of the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestContext.h"
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/SceneManager.h"
#include "kit/KitTypes.h"
#include "kit/variables/GameObjectVariable.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

const std::filesystem::path kContent = std::filesystem::path(QUORVEL_SOURCE_DIR) / "tests/data/combat";

// A gate that a tag trigger opens for the player, and a range that hands the player to shared
// values through its kept object and a dynamic editor-wired call, all read from a scene file.
class TriggerSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        RegisterKitTypes(engine::TypeRegistry::Global());
        context.UseAssets(kContent);
        engine::ContentErrors errors;
        ASSERT_TRUE(engine::World::FindSystem<engine::SceneSystem>()->LoadNow("Triggers", engine::LoadSceneMode::Single,
                                                                              errors))
            << engine::JoinErrors(errors);
    }
    // A path that does not load, an asset of another type and an empty variable all give null. The
    // null checks therefore gain their meaning from the later comparisons with the hero, which
    // prove that both paths resolve.
    GameObject* Variable(const char* path) {
        auto* variable = dynamic_cast<GameObjectVariable*>(context.assets()->Load(path));
        return variable ? variable->Value.Get() : nullptr;
    }
    // The position is set outright, and the ticks then let physics notice the contact that began
    // or ended.
    void Visit(GameObject* visitor, const Vector3& where) {
        visitor->transform()->position(where);
        context.Tick(2);
    }

    engine::testing::TestContext context;
};

TEST_F(TriggerSceneTest, TheGateOpensForThePlayerAndTheRangeHandsItOn) {
    GameObject* gate = GameObject::Find("Gate");
    GameObject* hero = GameObject::Find("Hero");
    GameObject* crate = GameObject::Find("Crate");
    ASSERT_TRUE(gate && hero && crate);
    context.Tick(2);

    Visit(crate, Vector3());
    EXPECT_TRUE(gate->activeSelf()) << "an untagged object does not open the gate";
    Visit(crate, Vector3(10, 0, 0));
    EXPECT_EQ(Variable("Variables/InRange"), nullptr) << "an object without the player contract is not kept";
    // Parks the crate clear of both zones, so that the hero's visits are the sole cause of what
    // follows.
    Visit(crate, Vector3(5, 0, 5));

    Visit(hero, Vector3(0.3f, 0, 0));
    // Open means switched off here: the gate object itself is deactivated.
    EXPECT_FALSE(gate->activeSelf());
    Visit(hero, Vector3(5, 0, 0));
    EXPECT_TRUE(gate->activeSelf()) << "the exit event closes it again";

    Visit(hero, Vector3(10, 0.4f, 0));
    EXPECT_EQ(Variable("Variables/InRange"), hero);
    EXPECT_EQ(Variable("Variables/LastVisitor"), hero) << "the enter event's argument reached the dynamic call";
    Visit(hero, Vector3(5, 0, 0));
    EXPECT_EQ(Variable("Variables/InRange"), nullptr);
    EXPECT_EQ(Variable("Variables/LastVisitor"), nullptr);
}

}  // namespace
}  // namespace QuorvelGameKit::testing
