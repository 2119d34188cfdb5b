#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "TestContext.h"
#include "engine/core/GameObject.h"
#include "kit/combat/PoolList.h"

namespace QuorvelGameKit {
namespace {

using engine::GameObject;
using engine::Ref;

// The ring against a plain vector that erases its front, under random hand-outs, drops and
// growth; reads past the head and tail come only now and then, so the head drifts far from
// index 0 between them. Every read must give the vector's order.
TEST(PoolListTest, ReadsAsTheVectorThatMovesItsFrontToTheBack) {
    engine::testing::TestContext context;
    std::mt19937 random(7);
    auto chance = [&](double p) { return std::bernoulli_distribution(p)(random); };
    PoolList list;
    std::vector<Ref<GameObject>> expected;
    for (int step = 0; step < 4'000; ++step) {
        if (expected.empty() || chance(0.05)) {
            const Ref<GameObject> copy = GameObject::Create("copy");
            list.push_back(copy);
            expected.push_back(copy);
        } else if (chance(0.05)) {
            list.DropHead();
            expected.erase(expected.begin());
        } else {
            list.MoveHeadToTail();
            expected.push_back(expected.front());
            expected.erase(expected.begin());
        }
        ASSERT_EQ(list.size(), expected.size());
        if (expected.empty()) continue;
        ASSERT_EQ(list.front(), expected.front()) << "step " << step;
        ASSERT_EQ(list.back(), expected.back()) << "step " << step;
        if (chance(0.02)) {
            ASSERT_EQ(list.Items(), expected) << "step " << step;
            const std::size_t at = std::uniform_int_distribution<std::size_t>(0, expected.size() - 1)(random);
            ASSERT_EQ(list[at], expected[at]);
            ASSERT_EQ(list.at(at), expected[at]);
        }
    }
    std::vector<Ref<GameObject>> iterated;
    for (const Ref<GameObject>& copy : list) iterated.push_back(copy);
    EXPECT_EQ(iterated, expected);
}

}  // namespace
}  // namespace QuorvelGameKit
