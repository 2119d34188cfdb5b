// Sibling order through random changes: children and scene roots are made, moved, reparented and
// destroyed (at once and at the end of the frame) in bulk, and after every step each list's order,
// count and indices are compared with a plain model of vectors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "TestContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {

constexpr int kSceneRoots = -1;  // the model's list owners besides the nodes themselves
constexpr int kKeptRoots = -2;   // the roots of the scene of DontDestroyOnLoad

struct Node {
    Ref<GameObject> object;
    int parent = kSceneRoots;  // a node, or one of the root lists
    std::vector<int> children;
    bool alive = true;
};

// What the engine's lists should hold: nodes in sibling order.
class Model {
public:
    std::vector<Node> nodes;
    std::vector<int> sceneRoots;
    std::vector<int> keptRoots;

    std::vector<int>& ListOf(int owner) {
        return owner == kSceneRoots ? sceneRoots : owner == kKeptRoots ? keptRoots : nodes[owner].children;
    }
    int RootListOf(int node) const {
        while (nodes[node].parent >= 0) node = nodes[node].parent;
        return nodes[node].parent;
    }
    bool InSubtree(int node, int ancestor) const {
        for (int at = node; at >= 0; at = nodes[at].parent)
            if (at == ancestor) return true;
        return false;
    }
    void Unlist(int node) {
        std::vector<int>& list = ListOf(nodes[node].parent);
        list.erase(std::find(list.begin(), list.end(), node));
    }
    void Kill(int node) {
        Unlist(node);
        auto mark = [this](auto& self, int at) -> void {
            nodes[at].alive = false;
            for (int child : nodes[at].children) self(self, child);
        };
        mark(mark, node);
    }
    std::vector<int> Alive() const {
        std::vector<int> alive;
        for (int i = 0; i < static_cast<int>(nodes.size()); ++i)
            if (nodes[i].alive) alive.push_back(i);
        return alive;
    }
};

struct Scenario {
    const char* name;
    unsigned seed;
    int roots;              // made at the start, each with a few children and grandchildren
    double destroyShare;    // of the live objects, destroyed each round
    double immediateShare;  // of those, destroyed at once rather than at the end of the frame
    friend void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }
};

const Scenario kScenarios[] = {
    {"AFewDestroyedAtTheEndOfTheFrame", 1, 120, 0.1, 0.0},
    {"HalfDestroyedBothWays", 2, 150, 0.5, 0.5},
    {"MostDestroyedAtOnce", 3, 200, 0.8, 1.0},
    {"MostDestroyedAtTheEndOfTheFrame", 4, 200, 0.8, 0.0},
};

class SiblingOrderTest : public ::testing::TestWithParam<Scenario> {
protected:
    void SetUp() override {
        random.seed(GetParam().seed);
        scene = context.world().activeScene();
        kept = context.world().dontDestroyOnLoadScene();
    }

    int Pick(std::size_t count) {
        return static_cast<int>(std::uniform_int_distribution<std::size_t>(0, count - 1)(random));
    }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random); }

    Transform* TransformOf(int node) { return model.nodes[node].object->transform(); }

    int Create(int parent) {
        const int node = static_cast<int>(model.nodes.size());
        GameObject* object = GameObject::Create("n" + std::to_string(node));
        model.nodes.push_back({Ref<GameObject>(object), kSceneRoots, {}, true});
        model.sceneRoots.push_back(node);
        if (parent >= 0) Reparent(node, parent);
        return node;
    }

    // `parent` is a node, or kSceneRoots for "to the root of the node's own scene".
    void Reparent(int node, int parent) {
        ASSERT_TRUE(TransformOf(node)->SetParent(parent >= 0 ? TransformOf(parent) : nullptr));
        const int owner = parent >= 0 ? parent : model.RootListOf(node);
        if (owner == model.nodes[node].parent) return;  // already there: the order stays
        model.Unlist(node);
        model.nodes[node].parent = owner;
        model.ListOf(owner).push_back(node);
    }

    // `at(i)` reads the engine's i-th sibling. A sibling index read first, or a child first, makes
    // either one close the holes that removals left.
    template <typename At>
    void ExpectList(const std::vector<int>& expected, std::size_t count, At at, bool indexFirst,
                    const std::string& where) {
        ASSERT_EQ(count, expected.size()) << where;
        if (indexFirst) {
            for (std::size_t i = expected.size(); i-- > 0;)
                ASSERT_EQ(TransformOf(expected[i])->GetSiblingIndex(), i) << where << ", sibling " << i;
        }
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(at(i), TransformOf(expected[i])) << where << ", sibling " << i;
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(TransformOf(expected[i])->GetSiblingIndex(), i) << where << ", sibling " << i;
    }

    void ExpectRoots(const Scene* of, const std::vector<int>& expected, bool indexFirst, const std::string& where) {
        const std::vector<GameObject*> roots = of->GetRootGameObjects();
        EXPECT_EQ(of->rootCount(), roots.size()) << where;
        ExpectList(
            expected, roots.size(), [&](std::size_t i) { return roots[i]->transform(); }, indexFirst, where);
    }

    void ExpectMatchesModel(const std::string& step) {
        // Validate first: it sees the lists with their holes, before any read closes them.
        context.world().Validate();
        const bool indexFirst = Chance(0.5);
        ExpectRoots(scene, model.sceneRoots, indexFirst, step + ": scene roots");
        ExpectRoots(kept, model.keptRoots, indexFirst, step + ": kept roots");
        for (int node : model.Alive()) {
            ASSERT_TRUE(model.nodes[node].object.IsLive()) << step << ": n" << node;
            Transform* transform = TransformOf(node);
            ExpectList(
                model.nodes[node].children, transform->childCount(),
                [transform](std::size_t i) { return transform->GetChild(i); }, indexFirst,
                step + ": children of n" + std::to_string(node));
        }
    }

    testing::TestContext context;
    std::mt19937 random;
    Model model;
    Scene* scene = nullptr;
    Scene* kept = nullptr;
};

TEST_P(SiblingOrderTest, OrderAndIndicesFollowTheModelThroughRandomChanges) {
    const Scenario& scenario = GetParam();
    for (int i = 0; i < scenario.roots; ++i) {
        const int root = Create(kSceneRoots);
        for (int c = Pick(4); c > 0; --c) {
            const int child = Create(root);
            if (Chance(0.3)) Create(child);
        }
    }
    ExpectMatchesModel("built");

    for (int round = 0; round < 8 && !HasFailure(); ++round) {
        const std::string step = "round " + std::to_string(round);
        // Reparent a tenth: under another object (never into the own subtree), or to the root.
        const std::vector<int> alive = model.Alive();
        ASSERT_FALSE(alive.empty()) << step;
        for (std::size_t n = alive.size() / 10; n > 0; --n) {
            const int node = alive[Pick(alive.size())];
            const int target = Chance(0.3) ? kSceneRoots : alive[Pick(alive.size())];
            if (target >= 0 && model.InSubtree(target, node)) continue;
            Reparent(node, target);
        }
        // Move a few among their siblings, some past the end.
        for (int n = 0; n < 10; ++n) {
            const int node = alive[Pick(alive.size())];
            std::vector<int>& list = model.ListOf(model.nodes[node].parent);
            const std::size_t index = static_cast<std::size_t>(Pick(list.size() + 2));
            TransformOf(node)->SetSiblingIndex(index);
            list.erase(std::find(list.begin(), list.end(), node));
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), node);
        }
        // A few roots move to the scene of DontDestroyOnLoad, leaving holes in the scene's roots.
        for (int n = 0; n < 3 && !model.sceneRoots.empty(); ++n) {
            const int node = model.sceneRoots[Pick(model.sceneRoots.size())];
            Object::DontDestroyOnLoad(model.nodes[node].object.Get());
            model.Unlist(node);
            model.nodes[node].parent = kKeptRoots;
            model.keptRoots.push_back(node);
        }
        ExpectMatchesModel(step + ", moved");

        std::vector<int> queued;
        for (int node : alive) {
            if (!model.nodes[node].alive || !Chance(scenario.destroyShare)) continue;
            if (Chance(scenario.immediateShare)) {
                Object::DestroyImmediate(model.nodes[node].object.Get());
                model.Kill(node);
            } else {
                Object::Destroy(model.nodes[node].object.Get());
                queued.push_back(node);
            }
        }
        // New objects join the lists behind the holes.
        for (int n = 0; n < 20; ++n) {
            const std::vector<int> live = model.Alive();
            const int parent = live.empty() || Chance(0.5) ? kSceneRoots : live[Pick(live.size())];
            Create(parent);
        }
        ExpectMatchesModel(step + ", destroyed at once");

        context.Tick();
        for (int node : queued)
            if (model.nodes[node].alive) model.Kill(node);
        ExpectMatchesModel(step + ", destroyed at the end of the frame");
    }
    for (const Node& node : model.nodes) EXPECT_EQ(node.object.IsLive(), node.alive);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, SiblingOrderTest, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

// Children taken out at either end, in the middle and in runs, by destroying them or by moving
// them to another parent: the rest keep their order and indices; those moved back join at the
// end in the order they came, and SetSiblingIndex puts one first.
TEST(SiblingListTest, RemovalsAtTheEndsAndInTheMiddleKeepTheOrder) {
    struct Case {
        const char* name;
        std::vector<int> removed;  // of children 0..4, in this order
        std::vector<int> left;
    };
    const Case cases[] = {
        {"first", {0}, {1, 2, 3, 4}},
        {"middle", {2}, {0, 1, 3, 4}},
        {"last", {4}, {0, 1, 2, 3}},
        {"middle, then last: the list shortens past the hole", {2, 4}, {0, 1, 3}},
        {"last, then the one before", {4, 3}, {0, 1, 2}},
        {"all but one, holes outnumbering the rest", {0, 1, 3, 4}, {2}},
    };
    for (const bool destroy : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (destroy ? ", destroyed" : ", re-parented"));
            testing::TestContext context;
            Transform* parent = GameObject::Create("Parent")->transform();
            Transform* elsewhere = GameObject::Create("Elsewhere")->transform();
            std::vector<Transform*> children;
            for (int i = 0; i < 5; ++i) {
                children.push_back(GameObject::Create("c" + std::to_string(i))->transform());
                children.back()->SetParent(parent);
            }
            for (int i : c.removed) {
                if (destroy)
                    context.world().DestroyImmediate(children[i]->gameObject());
                else
                    children[i]->SetParent(elsewhere);
            }
            context.world().Validate();
            std::vector<int> expected = c.left;
            const auto expectOrder = [&] {
                ASSERT_EQ(parent->childCount(), expected.size());
                for (std::size_t i = 0; i < expected.size(); ++i) {
                    EXPECT_EQ(parent->GetChild(i), children[expected[i]]) << "sibling " << i;
                    EXPECT_EQ(children[expected[i]]->GetSiblingIndex(), i) << "c" << expected[i];
                }
            };
            expectOrder();
            if (destroy) continue;
            for (int i : c.removed) {
                children[i]->SetParent(parent);
                expected.push_back(i);
            }
            expectOrder();
            children[expected.back()]->SetSiblingIndex(0);
            std::rotate(expected.begin(), expected.end() - 1, expected.end());
            expectOrder();
        }
    }
}

}  // namespace
}  // namespace engine
