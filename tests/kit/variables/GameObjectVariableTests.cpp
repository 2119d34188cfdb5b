/*
 * Checks how a GameObjectReference finds its object and how a GameObjectVariable picks one from
 * its lists. A reference goes by Mode to its own constant, to a shared variable or to a
 * scene-local variable, and that local variable holds a reference again, so lookups can chain.
 * Reads of a shared variable are computed from its Type and IndexType, while writes land in its
 * stored Value. The priority picks are run as a parameterised suite over scripted draws.
 */
#include <cstdint>
#include <ostream>
#include <utility>
#include <vector>

#include "VariablesTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "kit/variables/GameObjectReference.h"
#include "kit/variables/GameObjectVariable.h"
#include "kit/variables/GameObjectVariableLocal.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::GameObject;
using engine::Random;
using IndexType = GameObjectVariable::IndexTypeEnum;

class GameObjectVariableTest : public VariablesTest {
protected:
    // Relies on a new reference starting in Mode 0, where Constance is the source.
    static GameObjectReference Holding(GameObject* object) {
        GameObjectReference reference;
        reference.Constance = object;
        return reference;
    }
    // Mode 2 makes the reference pass reads and writes on to the local variable, which resolves
    // its own _Object in turn.
    static GameObjectReference Through(GameObjectVariableLocal* local) {
        GameObjectReference reference;
        reference.Mode = 2;
        reference.LocalVariable = local;
        return reference;
    }
    // The local variable is a component, so it needs a GameObject to live on; unlike the shared
    // variables, it is not built with Make.
    static GameObjectVariableLocal* LocalOn(const char* name, GameObjectReference value) {
        auto* local = GameObject::Create(name)->AddComponent<GameObjectVariableLocal>();
        local->_Object = std::move(value);
        return local;
    }
    GameObjectVariable* ListOf(IndexType indexType) {
        auto* variable = Make<GameObjectVariable>();
        variable->Type = GameObjectVariable::VariableGetTypeEnum::FromLocalList;
        variable->IndexType = indexType;
        for (GameObject* object : objects) variable->LocalList.push_back(Holding(object));
        return variable;
    }

    // Base classes are constructed first, so the context exists before these objects are created,
    // and they are ready before SetUp runs. Their order matters: the expected results are given as
    // indices into this vector.
    std::vector<GameObject*> objects{GameObject::Create("A"), GameObject::Create("B"), GameObject::Create("C")};
};

TEST_F(GameObjectVariableTest, AReferenceReadsAndWritesTheSourceChosenByMode) {
    GameObject* constant = GameObject::Create("Constant");
    GameObject* held = GameObject::Create("Held");
    GameObject* written = GameObject::Create("Written");

    // The shared variable computes from its list, so a read shows the computed value while a
    // write lands in the stored one.
    GameObjectVariable* variable = ListOf(IndexType::Index);
    variable->ListIndex.Constance = 1;
    GameObjectVariableLocal* local = LocalOn("Local", Holding(held));

    GameObjectReference reference;
    EXPECT_EQ(reference.Mode, 0) << "a new reference is a constant";
    reference.Constance = constant;
    reference.Variable = variable;
    reference.LocalVariable = local;

    struct Case {
        int32_t mode;
        GameObject* read;
    };
    // Each source holds a different object, so a wrong choice cannot pass by chance. Mode -4 reads
    // the local variable just as Mode 2 does.
    for (const Case& c : std::vector<Case>{{0, constant}, {1, objects[1]}, {2, held}, {-4, held}}) {
        reference.Mode = c.mode;
        EXPECT_EQ(reference.Value().Get(), c.read) << "Mode " << c.mode;
    }

    reference.Mode = 1;
    reference.Value(written);
    // The write changes Value only. The variable still computes from its list at index 1, so the
    // next read gives objects[1] and not the object just written.
    EXPECT_EQ(variable->Value.Get(), written);
    EXPECT_EQ(reference.Value().Get(), objects[1]);
    reference.Mode = 2;
    reference.Value(written);
    EXPECT_EQ(local->Value().Get(), written);
    reference.Mode = 0;
    reference.Value(nullptr);
    EXPECT_FALSE(reference.Value());
    // Clearing the constant in Mode 0 must not reach the shared variable, which keeps what the
    // Mode 1 write stored.
    EXPECT_EQ(variable->Value.Get(), written);
}

TEST_F(GameObjectVariableTest, LocalVariablesChainToTheEndForReadsAndWrites) {
    GameObjectVariableLocal* last = LocalOn("Last", Holding(objects[0]));
    GameObjectVariableLocal* middle = LocalOn("Middle", Through(last));
    // The path is reference to middle to last, and only last holds an object.
    GameObjectReference reference = Through(middle);

    EXPECT_EQ(reference.Value().Get(), objects[0]);
    // The write follows the same path as the read and replaces the constant at the end. Had it
    // stopped at middle, last would still hold objects[0].
    reference.Value(objects[2]);
    EXPECT_EQ(last->_Object.Constance.Get(), objects[2]);
    EXPECT_EQ(middle->_Object.Mode, 2) << "the chain itself is left as it is";
    EXPECT_EQ(middle->Value().Get(), objects[2]);
}

TEST_F(GameObjectVariableTest, IndexClampsAndRandomIndexPicksAnyEntry) {
    GameObjectVariable* indexed = ListOf(IndexType::Index);
    struct Case {
        int32_t index;
        int entry;
    };
    // With three entries the valid indices are 0 to 2, so 7 clamps to 2 and -5 clamps to 0.
    for (const Case& c : std::vector<Case>{{0, 0}, {2, 2}, {7, 2}, {-5, 0}}) {
        indexed->ListIndex.Constance = c.index;
        EXPECT_EQ(indexed->GetSet().Get(), objects[c.entry]) << "ListIndex " << c.index;
    }

    GameObjectVariable* random = ListOf(IndexType::RandomIndex);
    Random::ScriptDraws({0.0f, 0.5f, 1.0f});
    EXPECT_EQ(random->GetSet().Get(), objects[0]);
    EXPECT_EQ(random->GetSet().Get(), objects[1]);
    EXPECT_EQ(random->GetSet().Get(), objects[2]);
}

TEST_F(GameObjectVariableTest, FromValueReadsTheStoredObjectAndTheEditorCallsSetIt) {
    GameObjectVariable* variable = ListOf(IndexType::Index);
    variable->Type = GameObjectVariable::VariableGetTypeEnum::FromValue;
    // The list is filled but Value is not, so an empty result shows that FromValue ignores the
    // list.
    EXPECT_FALSE(variable->GetSet());
    variable->SetValue(objects[2]);
    EXPECT_EQ(variable->GetSet().Get(), objects[2]);
    variable->GetSet(objects[1]);
    EXPECT_EQ(variable->Value.Get(), objects[1]);
    variable->SetNull();
    EXPECT_FALSE(variable->Value);
}

// One scripted pick. The entry at position i gets objects[i], so expected indexes both bounds and
// objects, and bounds can hold at most three entries.
struct PriorityCase {
    std::vector<std::pair<float, float>> bounds;  // (min, max) of each entry
    // The draw is scaled by this before it is compared with the bounds: 0.35 of 20 is 7, which
    // falls in (5, 10).
    float maxPriortyValue;
    float draw;  // the scripted draw in [0, 1]
    int expected;
};

// GoogleTest finds this overload through the namespace of PriorityCase and uses it to describe a
// failing parameter, so it has to stay in the same namespace as the struct.
void PrintTo(const PriorityCase& c, std::ostream* os) {
    *os << "draw " << c.draw << " of " << c.maxPriortyValue << " over";
    for (const auto& [min, max] : c.bounds) *os << " (" << min << ", " << max << ")";
}

class PriorityPickTest : public GameObjectVariableTest, public ::testing::WithParamInterface<PriorityCase> {};

TEST_P(PriorityPickTest, TheLastEntryWhoseOpenRangeHoldsTheDrawWinsOtherwiseTheFirst) {
    const PriorityCase& c = GetParam();
    GameObjectVariable* variable = ListOf(IndexType::RandomIndexWithPriority);
    variable->maxPriortyValue = c.maxPriortyValue;
    for (std::size_t i = 0; i < c.bounds.size(); ++i) {
        GameObjectVariable::PriortyList entry;
        entry.Object = Holding(objects[i]);
        entry.min = c.bounds[i].first;
        entry.max = c.bounds[i].second;
        variable->PriorityList.push_back(entry);
    }
    Random::ScriptDraws({c.draw});
    EXPECT_EQ(variable->GetSet().Get(), objects[c.expected]);
    // The pick takes exactly one draw, however many ranges it is compared with.
    EXPECT_EQ(Random::ScriptedDrawsLeft(), 0u);
}

// The halves meet at 5, which neither open range contains, so a draw of exactly 5 falls back to
// the first entry. Exactly 10 lies outside the second range too and also gives the first.
const std::vector<std::pair<float, float>> kHalves{{0.0f, 5.0f}, {5.0f, 10.0f}};
// The ranges overlap so that the order of entries decides: 5 lies in all three and gives index 2,
// while 3 misses (4, 6) and gives index 1.
const std::vector<std::pair<float, float>> kNested{{0.0f, 10.0f}, {2.0f, 8.0f}, {4.0f, 6.0f}};

INSTANTIATE_TEST_SUITE_P(Draws, PriorityPickTest,
                         ::testing::Values(PriorityCase{kHalves, 10.0f, 0.3f, 0},   // draws 3
                                           PriorityCase{kHalves, 10.0f, 0.7f, 1},   // draws 7
                                           PriorityCase{kHalves, 10.0f, 0.5f, 0},   // exactly 5
                                           PriorityCase{kHalves, 10.0f, 1.0f, 0},   // exactly 10
                                           PriorityCase{kHalves, 20.0f, 0.35f, 1},  // draws 7 of 20
                                           PriorityCase{kNested, 10.0f, 0.5f, 2},   // in all three
                                           PriorityCase{kNested, 10.0f, 0.3f, 1},   // in two
                                           PriorityCase{kNested, 10.0f, 0.9f, 0},   // in the outer only
                                           PriorityCase{{{6.0f, 10.0f}, {0.0f, 5.0f}}, 10.0f, 0.55f, 0}));  // in none

TEST_F(GameObjectVariableTest, PicksFromEmptyListsGiveNone) {
    for (IndexType indexType : {IndexType::Index, IndexType::RandomIndex, IndexType::RandomIndexWithPriority}) {
        auto* variable = Make<GameObjectVariable>();
        variable->Type = GameObjectVariable::VariableGetTypeEnum::FromLocalList;
        variable->IndexType = indexType;
        variable->maxPriortyValue = 10.0f;
        // An object is stored so that a pick falling back to Value would be noticed.
        variable->Value = objects[0];
        EXPECT_FALSE(variable->GetSet()) << "IndexType " << static_cast<int>(indexType);
    }
}

TEST_F(GameObjectVariableTest, AMissingVariableStopsLoudly) {
    ThrowingAsserts asserts;
    for (int32_t mode : {1, 2}) {
        GameObjectReference reference;
        // The matching Variable or LocalVariable is left unset, so both the read and the write
        // have to stop instead of quietly giving nothing.
        reference.Mode = mode;
        EXPECT_THROW(reference.Value(), std::logic_error) << "Mode " << mode;
        EXPECT_THROW(reference.Value(objects[0]), std::logic_error) << "Mode " << mode;
    }
}

}  // namespace
}  // namespace QuorvelGameKit::testing
