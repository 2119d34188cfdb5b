/*
 * Checks the variables as real content uses them: loaded from asset files, named by components in
 * a scene, and called by method name through the type registry. The fixture registers a small
 * probe component and points the context at the test data before a scene is loaded. Components
 * that name the same asset must end up with the same object, so a write through one is seen by the
 * others.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "VariablesTest.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "kit/variables/GameObjectReference.h"
#include "kit/variables/GameObjectVariable.h"
#include "kit/variables/IntVariable.h"
#include "kit/variables/Vector3Variable.h"

namespace QuorvelGameKit::testing {
namespace {

// A component with the settings a kit component would have.
class RiderProbe : public engine::Behaviour {
public:
    // One shared-value reference and one object reference are enough to cover both an asset and a
    // scene-local source.
    FloatReference _Speed;
    GameObjectReference _Target;
    void Reflect(engine::Reflector& r) {
        r.Field("_Speed", _Speed);
        r.Field("_Target", _Target);
    }
};

// Built from the source directory that the build passes in as a macro, so the tests do not depend
// on the working directory.
const std::filesystem::path kContent = std::filesystem::path(QUORVEL_SOURCE_DIR) / "tests/data/variables";

class VariablesContentTest : public VariablesTest {
protected:
    void SetUp() override {
        // The base registers the shared-value types. An override that skipped this call would
        // leave the loader without them.
        VariablesTest::SetUp();
        engine::TypeRegistry::Global().RegisterComponent<RiderProbe>("RiderProbe");
        context.UseAssets(kContent);
    }
};

TEST_F(VariablesContentTest, ComponentsOfALoadedSceneShareTheVariableTheyName) {
    engine::ContentErrors errors;
    // Fatal on failure, since the lookups below need the scene; the collected errors are printed
    // as the reason.
    ASSERT_TRUE(
        engine::World::FindSystem<engine::SceneSystem>()->LoadNow("Riders", engine::LoadSceneMode::Single, errors))
        << engine::JoinErrors(errors);
    auto* speed = engine::Resources::Load<FloatVariable>("Variables/Speed");
    auto* doubled = engine::Resources::Load<FloatVariable>("Variables/DoubleSpeed");
    ASSERT_NE(speed, nullptr);
    ASSERT_NE(doubled, nullptr);
    EXPECT_EQ(speed->GetInstanceID(), 9101);
    EXPECT_EQ(speed->Description, "The riders' shared speed");

    auto* a = engine::GameObject::Find("Rider A")->GetComponent<RiderProbe>();
    auto* b = engine::GameObject::Find("Rider B")->GetComponent<RiderProbe>();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Comparing pointers proves sharing, which equal numbers alone would not.
    EXPECT_EQ(a->_Speed.FloatObject.Get(), speed);
    EXPECT_EQ(b->_Speed.FloatObject.Get(), speed);
    EXPECT_EQ(a->_Speed.Value(), 3.5f);
    EXPECT_EQ(b->_Speed.Value(), 4.5f);
    EXPECT_EQ(doubled->GetSet(), 7.0f);

    // The asset goes from 3.5 to 6. Rider B reads one more than the shared speed, so 4.5 becomes
    // 7, and DoubleSpeed reads twice it, so 7 becomes 12.
    a->_Speed.Value(6.0f);
    EXPECT_EQ(b->_Speed.Value(), 7.0f);
    EXPECT_EQ(doubled->GetSet(), 12.0f);

    EXPECT_EQ(a->_Target.Value().Get(), b->gameObject()) << "through the scene's local variable";
}

// Editor-wired events reach the variables' operations by name.
TEST_F(VariablesContentTest, TheOperationsWithoutCallersAreCallableByName) {
    const engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    // A fatal assertion returns only from the lambda, which must therefore return void. After a
    // failed lookup the test goes on, and the check that follows the call fails as well.
    auto invoke = [&registry](engine::Object& target, const char* type, const char* method,
                              const engine::Variant& argument) {
        const engine::TypeInfo* info = registry.Find(type);
        ASSERT_NE(info, nullptr) << type;
        const engine::MethodInfo* found = info->FindMethod(method);
        ASSERT_NE(found, nullptr) << type << "." << method;
        found->invoke(target, argument);
    };

    auto* speed = Make<FloatVariable>();
    speed->Value = 1.0f;
    invoke(*speed, "FloatVariable", "Add", 2.5f);
    EXPECT_EQ(speed->Value, 3.5f);

    auto* count = Make<IntVariable>();
    // The argument is given as int32_t to match the parameter, and the two calls build on each
    // other: 40 + 2 = 42.
    invoke(*count, "IntVariable", "SetValue", int32_t{40});
    invoke(*count, "IntVariable", "AddValue", int32_t{2});
    EXPECT_EQ(count->Value, 42);

    auto* target = Make<GameObjectVariable>();
    engine::GameObject* object = engine::GameObject::Create("Target");
    invoke(*target, "GameObjectVariable", "SetValue", engine::Variant(object));
    EXPECT_EQ(target->Value.Get(), object);
    // Operations without a parameter still go through the same invoke signature, so they get an
    // empty Variant.
    invoke(*target, "GameObjectVariable", "SetNull", {});
    EXPECT_FALSE(target->Value);

    auto* offset = Make<Vector3Variable>();
    // Three different nonzero components show that each one is reset.
    offset->Value = engine::Vector3(1, 2, 3);
    invoke(*offset, "Vector3Variable", "SetValueZero", {});
    EXPECT_EQ(offset->Value.x, 0.0f);
    EXPECT_EQ(offset->Value.y, 0.0f);
    EXPECT_EQ(offset->Value.z, 0.0f);
}

}  // namespace
}  // namespace QuorvelGameKit::testing
