#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TestContext.h"
#include "TestTypes.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Catalogue.h"
#include "engine/scene/Resources.h"

namespace engine::testing {
namespace {

const std::filesystem::path kContent = std::filesystem::path(QUORVEL_SOURCE_DIR) / "tests/data/content";

// Names "Set" again with the float parameter (replacing its base's) and adds a third "Take".
class LoudSwitchboard : public Switchboard {
public:
    void Reflect(Reflector& r) {
        Switchboard::Reflect(r);
        r.Method("Set", &LoudSwitchboard::Shout);
        r.Method("Take", &LoudSwitchboard::TakeTransform);
    }
    void Shout(float) { heard.push_back("shout"); }
    void TakeTransform(Transform*) { heard.push_back("transform"); }
};

std::vector<std::string> Signatures(const TypeInfo& type) {
    std::vector<std::string> signatures;
    for (const MethodInfo& method : type.methods) signatures.push_back(method.name + "(" + ParameterText(method) + ")");
    return signatures;
}

class MethodOverloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        TypeRegistry::Global().RegisterComponent<Switchboard>("Switchboard");
        context.UseAssets(kContent);
        speed = Resources::Load<TestValue>("Variables/Speed");
        door = GameObject::Create("Door");
        door->AddComponent<Probe>();
        wall = GameObject::Create("Wall");
        board = GameObject::Create("Board")->AddComponent<Switchboard>();
    }

    TestContext context;
    TestValue* speed = nullptr;
    GameObject* door = nullptr;
    GameObject* wall = nullptr;
    Switchboard* board = nullptr;
};

TEST_F(MethodOverloadTest, TheSameNameWithTheSameParameterReplacesAndWithAnotherAddsAnOverload) {
    const TypeInfo& type = TypeRegistry::Global().RegisterComponent<LoudSwitchboard>("LoudSwitchboard");
    EXPECT_EQ(Signatures(type),
              (std::vector<std::string>{"Take(asset TestValue)", "Take(GameObject)", "Take(Transform)", "Set(float)",
                                        "Set(string)", "Aim(Probe)", "Count(int)", "Mark(asset TestMark)", "Reset()"}));
    auto* loud = GameObject::Create("Loud")->AddComponent<LoudSwitchboard>();
    TypeRegistry::SendMessage(*loud->gameObject(), "Set", 2.5f);
    TypeRegistry::SendMessage(*loud->gameObject(), "Take", Variant(door->transform()));
    EXPECT_EQ(loud->heard, (std::vector<std::string>{"shout", "transform"}));
}

TEST_F(MethodOverloadTest, ACallByNameReachesTheOverloadThatTakesItsArgumentBest) {
    const struct {
        const char* method;
        Variant argument;
        const char* heard;
    } cases[] = {
        {"Take", Variant(door), "object Door"},
        {"Take", Variant(speed), "value Speed"},
        {"Take", Variant(door->GetComponent<Probe>()), "object Door"},  // a component stands for its object
        {"Take", Variant(door->transform()), "object Door"},
        {"Take", Variant(static_cast<Object*>(nullptr)), "value none"},  // a tie: the first registered
        {"Take", Variant(), "value none"},
        {"Set", Variant(2.5f), "number 2.5"},
        {"Set", Variant(3), "number 3"},  // an int widens to the float
        {"Set", Variant("hi"), "text hi"},
        {"Set", Variant(true), "number 0"},  // no overload takes a bool: the first, with nothing
        {"Take", Variant("door"), "value none"},
        {"Aim", Variant(door), "probe Door"},
        {"Aim", Variant(wall), "probe none"},
        {"Reset", Variant(4), "reset"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.heard);
        board->heard.clear();
        EXPECT_TRUE(TypeRegistry::SendMessage(*board->gameObject(), c.method, c.argument));
        EXPECT_EQ(board->heard, std::vector<std::string>{c.heard});
    }
}

}  // namespace
}  // namespace engine::testing
