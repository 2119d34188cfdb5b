/*
 * Checks a component that sets out plain copies of a template in a row, as children of its own
 * object. Copy k stands at the object's position plus k times _Offset. The copies are made by
 * calling SpawnArrayObjects or, with _OnEnable set, when the object is activated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PoolTest.h"
#include "kit/combat/ObjectArray.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

class ObjectArrayTest : public PoolTest {
protected:
    // With onEnable set, the activation at the end spawns at once, so the position and all fields
    // have to be in place before it.
    ObjectArray* MakeArray(float count, bool onEnable = false) {
        GameObject* object = GameObject::Create("Row");
        object->SetActive(false);
        object->transform()->position({1.0f, 2.0f, 3.0f});
        auto* row = object->AddComponent<ObjectArray>();
        row->_Object.Constance = post;
        row->_Count.FloatValue = count;
        row->_Offset.Constance = Vector3(2.0f, 0.0f, -1.0f);
        row->_OnEnable = onEnable;
        object->SetActive(true);
        return row;
    }

    // The template stands far from the row, so a copy that kept the template's position would fail
    // the check.
    GameObject* post = Template("Post", {50.0f, 0.0f, 0.0f});
};

TEST_F(ObjectArrayTest, LaysPlainCopiesOneStepApartUnderItselfFromItsOwnPlace) {
    // A count of 2.5 gives three copies, since k = 0, 1 and 2 are all below it. They stand at (1,
    // 2, 3), (3, 2, 2) and (5, 2, 1).
    ObjectArray* row = MakeArray(2.5f);
    row->SpawnArrayObjects();
    engine::Transform* t = row->transform();
    ASSERT_EQ(t->childCount(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        GameObject* copy = t->GetChild(k)->gameObject();
        EXPECT_EQ(copy->name(), "Post(Clone)");
        EXPECT_EQ(copy->transform()->position(),
                  Vector3(1.0f, 2.0f, 3.0f) + Vector3(2.0f, 0.0f, -1.0f) * static_cast<float>(k));
    }
    EXPECT_TRUE(manager->_Poollist.empty()) << "not pooled";
}

TEST_F(ObjectArrayTest, RunsAtTheMomentsItsFlagsChoose) {
    ObjectArray* row = MakeArray(2.0f, true);
    EXPECT_EQ(row->transform()->childCount(), 2u) << "at the first activation";
    ObjectArray* idle = MakeArray(2.0f, false);
    EXPECT_EQ(idle->transform()->childCount(), 0u);
}

TEST_F(ObjectArrayTest, WithoutATemplateItDoesNothingAndSaysSo) {
    ObjectArray* row = MakeArray(2.0f);
    // The template is removed only after the activation. The check reports it without spawning,
    // and the call itself then logs its own line and adds no child.
    row->_Object.Constance = nullptr;
    std::vector<std::string> warnings;
    row->CollectWarnings(warnings);
    EXPECT_EQ(warnings, std::vector<std::string>{"_Object has no object: nothing is spawned"});
    row->SpawnArrayObjects();
    EXPECT_EQ(row->transform()->childCount(), 0u);
    EXPECT_TRUE(context.log().Contains("no _Object"));
}

}  // namespace
}  // namespace QuorvelGameKit::testing
