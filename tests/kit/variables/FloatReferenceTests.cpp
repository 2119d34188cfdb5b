/*
 * Checks how a float reference finds its number, from a plain constant or shared variable up to
 * random ranges, list picks, sums and products. Mode chooses between the constant and the
 * variable; with Advanced set, Type chooses a calculation whose operands are sub-references with
 * sources of their own. Variables can compute in turn, so one read may run through several
 * objects, and nothing is cached between reads. Random results are fixed by scripted draws, and
 * the count of draws left shows whether a source was read at all.
 */
#include <cmath>
#include <limits>
#include <vector>

#include "VariablesTest.h"
#include "engine/core/Random.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::Random;
using MathType = FloatReference::MathTypeEnum;
using IndexType = FloatReference::IndexTypeEnum;

class FloatReferenceTest : public VariablesTest {};

TEST_F(FloatReferenceTest, ANewReferenceIsAConstantAndANewSubReferenceToo) {
    FloatReference reference;
    EXPECT_EQ(reference.Mode, 0);
    EXPECT_FALSE(reference.Advanced);
    EXPECT_EQ(reference.Value(), 0.0f);
    reference.FloatValue = 4.5f;
    EXPECT_EQ(reference.Value(), 4.5f);

    // A sub-reference has a flag where the full reference has Mode: true means its constant, false
    // its variable.
    SubFloatReference sub;
    EXPECT_TRUE(sub.Type);
    sub.Constance = 2.0f;
    EXPECT_EQ(sub.Value(), 2.0f);
    sub.Value(3.0f);
    EXPECT_EQ(sub.Constance, 3.0f);
}

TEST_F(FloatReferenceTest, BasicReadsFollowMode) {
    // The variable computes (Value 1 plus 10), so a read through it shows the computed value.
    FloatVariable* variable = StoredFloat(1.0f);
    variable->Type = FloatVariable::VariableGetTypeEnum::Add;
    variable->AddList = {Constant(10.0f)};

    struct Case {
        int32_t mode;
        float expected;
    };
    // Both sources are filled in each round, so the zeros for 2 and -1 come from the mode itself
    // and not from an empty source.
    for (const Case& c : std::vector<Case>{{0, 7.0f}, {1, 11.0f}, {2, 0.0f}, {-1, 0.0f}}) {
        FloatReference reference;
        reference.Mode = c.mode;
        reference.FloatValue = 7.0f;
        reference.FloatObject = variable;
        EXPECT_EQ(reference.Value(), c.expected) << "Mode " << c.mode;
    }
}

TEST_F(FloatReferenceTest, AWriteThroughTheVariableIsSeenByEveryReferenceNamingIt) {
    FloatVariable* variable = StoredFloat(1.0f);
    FloatReference writer = Named(variable);
    FloatReference reader = Named(variable);
    // The write goes to the variable that both references name; the writer's own constant stays at
    // 0.
    writer.Value(8.0f);
    EXPECT_EQ(reader.Value(), 8.0f);
    EXPECT_EQ(writer.FloatValue, 0.0f);

    // A computing variable takes the write in its stored value and keeps computing.
    FloatVariable* computing = RandomFloat(0.0f, 1.0f);
    FloatReference random = Named(computing);
    random.Value(8.0f);
    EXPECT_EQ(computing->Value, 8.0f);
    // The read gives 0.5 from the range 0 to 1, not the 8 just stored, because the variable still
    // computes.
    Random::ScriptDraws({0.5f});
    EXPECT_EQ(random.Value(), 0.5f);
}

TEST_F(FloatReferenceTest, AWriteWithoutASourceChangesNothing) {
    FloatVariable* variable = StoredFloat(1.0f);
    FloatReference reference = Named(variable);
    // Mode 2 selects neither source. Constant and variable both hold known values, so a write that
    // strays into one of them would be noticed.
    reference.Mode = 2;
    reference.FloatValue = 3.0f;

    reference.Value(9.0f);
    EXPECT_EQ(reference.FloatValue, 3.0f);
    EXPECT_EQ(variable->Value, 1.0f);
    EXPECT_EQ(reference.Value(), 0.0f);
}

TEST_F(FloatReferenceTest, AnAdvancedRandomReferenceWritesItsConstantButKeepsReadingAtRandom) {
    FloatReference reference = RandomBetween(2.0f, 4.0f);
    reference.Value(5.0f);
    EXPECT_EQ(reference.FloatValue, 5.0f);

    // In the range 2 to 4 the draws give 2 + 0 * 2, 2 + 1 * 2 and 2 + 0.5 * 2. A draw of 1 reaches
    // the upper end, so the range includes both ends.
    Random::ScriptDraws({0.0f, 1.0f, 0.5f});
    EXPECT_EQ(reference.Value(), 2.0f);
    EXPECT_EQ(reference.Value(), 4.0f);
    EXPECT_EQ(reference.Value(), 3.0f);

    // The script is used up by now, so these reads are truly random. The check fails only if fifty
    // further reads repeat the first.
    bool varied = false;
    const float first = reference.Value();
    for (int i = 0; i < 50; ++i) {
        const float value = reference.Value();
        EXPECT_GE(value, 2.0f);
        EXPECT_LE(value, 4.0f);
        varied = varied || value != first;
    }
    EXPECT_TRUE(varied) << "two reads of a random source give two numbers";
}

TEST_F(FloatReferenceTest, RandomReadsMinBeforeMax) {
    // Each end is itself random: Min in [0, 10], Max in [20, 30]. Draws 0 and 0.5 make the ends
    // 0 and 25 in the right order (20 and 5 the other way round); the last draw takes the low end.
    FloatReference reference = RandomBetween(0.0f, 0.0f);
    reference.Min = SubNamed(RandomFloat(0.0f, 10.0f));
    reference.Max = SubNamed(RandomFloat(20.0f, 30.0f));
    Random::ScriptDraws({0.0f, 0.5f, 0.0f});
    EXPECT_EQ(reference.Value(), 0.0f);
    EXPECT_EQ(Random::ScriptedDrawsLeft(), 0u);
}

// Builds a reference that picks from a list of constants. Mode keeps its default, as a list pick
// does not use the base value.
FloatReference FromListOf(std::vector<float> values, IndexType indexType) {
    FloatReference reference;
    reference.Advanced = true;
    reference.Type = MathType::FromList;
    reference.IndexType = indexType;
    for (float value : values) {
        // A new entry is already a constant, so setting Constance is enough.
        SubFloatReference entry;
        entry.Constance = value;
        reference.FromList.push_back(entry);
    }
    return reference;
}

TEST_F(FloatReferenceTest, FromIndexTruncatesTowardsZeroAndClampsToTheList) {
    struct Case {
        float index;
        float expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The fraction is dropped before the limits apply: 2.9 gives index 2, -0.9 gives 0. Values
    // beyond the list go to its nearest end, even 1e30, which fits no integer type, and NaN takes
    // the first entry. A bare cast would be undefined for those last two.
    const std::vector<Case> cases{{0.0f, 10.0f},  {1.0f, 20.0f},   {2.9f, 30.0f},  {1.99f, 20.0f},
                                  {0.7f, 10.0f},  {-0.9f, 10.0f},  {-3.0f, 10.0f}, {99.0f, 30.0f},
                                  {1e30f, 30.0f}, {-1e30f, 10.0f}, {nan, 10.0f}};
    FloatReference reference = FromListOf({10.0f, 20.0f, 30.0f}, IndexType::FromIndex);
    for (const Case& c : cases) {
        reference.Index.Constance = c.index;
        EXPECT_EQ(reference.Value(), c.expected) << "Index " << c.index;
    }
}

TEST_F(FloatReferenceTest, FromIndexReadsItsIndexAndEntriesThroughVariables) {
    // Index and entry are both read through variables: index 1 leads to the second entry, whose
    // variable holds 42. Changing the index variable alone moves the next read to the first entry.
    FloatVariable* index = StoredFloat(1.0f);
    FloatVariable* entry = StoredFloat(42.0f);
    FloatReference reference = FromListOf({10.0f, 0.0f}, IndexType::FromIndex);
    reference.Index = SubNamed(index);
    reference.FromList[1] = SubNamed(entry);
    EXPECT_EQ(reference.Value(), 42.0f);
    index->Value = 0.0f;
    EXPECT_EQ(reference.Value(), 10.0f);
}

TEST_F(FloatReferenceTest, FromListAtRandomPicksAnyEntry) {
    FloatReference reference = FromListOf({10.0f, 20.0f, 30.0f}, IndexType::Random);
    reference.Index.Constance = 1.0f;  // not used by a random pick
    // Draw times length gives 0, 1.5, 2.97 and 3, so indices 0, 1, 2 and 3. The last is one past
    // the end and has to be brought back to 2.
    Random::ScriptDraws({0.0f, 0.5f, 0.99f, 1.0f});
    EXPECT_EQ(reference.Value(), 10.0f);
    EXPECT_EQ(reference.Value(), 20.0f);
    EXPECT_EQ(reference.Value(), 30.0f);
    EXPECT_EQ(reference.Value(), 30.0f);
}

TEST_F(FloatReferenceTest, AnEmptyListReadsZeroAndDrawsNothing) {
    for (IndexType indexType : {IndexType::FromIndex, IndexType::Random}) {
        FloatReference reference = FromListOf({}, indexType);
        // The constant is set to show that an empty list gives 0 and does not fall back on it.
        reference.FloatValue = 5.0f;
        Random::ScriptDraws({0.5f});
        EXPECT_EQ(reference.Value(), 0.0f);
        EXPECT_EQ(Random::ScriptedDrawsLeft(), 1u);
        // The unused draw is dropped so that the next round starts with a script of its own.
        Random::ClearScript();
    }
}

TEST_F(FloatReferenceTest, AddAndMultiplyStartFromTheBaseChosenByMode) {
    struct Case {
        MathType type;
        int32_t mode;
        std::vector<float> operands;
        float expected;
    };
    // The base is 2 from the constant, 5 from the variable, or 0 for a mode without a source. So
    // Add in mode 1 gives 5 + 2 + 3 = 10, and Multiply in mode 2 gives 0 whatever the operands
    // are. Without operands the base is returned as it is.
    const std::vector<Case> cases{
        {MathType::Add, 0, {2.0f, 3.0f}, 7.0f},
        {MathType::Add, 1, {2.0f, 3.0f}, 10.0f},
        {MathType::Add, 2, {2.0f, 3.0f}, 5.0f},
        {MathType::Add, 0, {}, 2.0f},
        {MathType::Multiply, 0, {3.0f, 4.0f}, 24.0f},
        {MathType::Multiply, 1, {3.0f, 4.0f}, 60.0f},
        {MathType::Multiply, 2, {3.0f, 4.0f}, 0.0f},
        {MathType::Multiply, 0, {}, 2.0f},
        {MathType::Multiply, 1, {}, 5.0f},
    };
    FloatVariable* variable = StoredFloat(5.0f);
    for (const Case& c : cases) {
        FloatReference reference = Named(variable);
        reference.Mode = c.mode;
        reference.FloatValue = 2.0f;
        reference.Advanced = true;
        reference.Type = c.type;
        // Sums and products keep separate operand lists, so the operands must go into the one that
        // the type reads.
        std::vector<SubFloatReference>& list = c.type == MathType::Add ? reference.AddList : reference.MultiplyList;
        for (float operand : c.operands) list.push_back(SubConstant(operand));
        EXPECT_EQ(reference.Value(), c.expected)
            << (c.type == MathType::Add ? "Add" : "Multiply") << " Mode " << c.mode << " over " << c.operands.size();
    }
}

TEST_F(FloatReferenceTest, AddOverAComputingVariableStartsFromItsStoredValue) {
    FloatVariable* variable = RandomFloat(100.0f, 200.0f);
    variable->Value = 1.0f;
    FloatReference reference = Named(variable);
    reference.Advanced = true;
    reference.Type = MathType::Add;
    reference.AddList = {SubConstant(2.0f)};

    // The base is the stored 1, giving 1 + 2 = 3. A plain read in mode 1 would let the variable
    // compute, and the draw would make it 150.
    Random::ScriptDraws({0.5f});
    EXPECT_EQ(reference.Value(), 3.0f);
    EXPECT_EQ(Random::ScriptedDrawsLeft(), 1u) << "the variable's random range was not read";
}

TEST_F(FloatReferenceTest, AnUnknownTypeReadsZero) {
    FloatReference reference = Constant(6.0f);
    reference.Advanced = true;
    // The constant holds 6, so a result of 0 shows that an unknown type does not fall back on it.
    reference.Type = static_cast<MathType>(7);
    EXPECT_EQ(reference.Value(), 0.0f);
}

TEST_F(FloatReferenceTest, SourcesNestThroughVariablesAndLists) {
    // reference = stored base 1 + sub(variable A); A = 2 * entry of its list; the entry names
    // variable B, which adds 3 to its stored 4.
    FloatVariable* b = StoredFloat(4.0f);
    b->Type = FloatVariable::VariableGetTypeEnum::Add;
    b->AddList = {Constant(3.0f)};
    FloatVariable* a = StoredFloat(0.0f);
    a->Type = FloatVariable::VariableGetTypeEnum::FromLocalList;
    // With a single entry the pick from the list is certain, so no draw needs to be scripted.
    a->LocalList = {Named(b)};
    FloatVariable* aTimesTwo = StoredFloat(2.0f);
    aTimesTwo->Type = FloatVariable::VariableGetTypeEnum::Multiply;
    aTimesTwo->MultiplyList = {Named(a)};

    FloatReference reference = Named(StoredFloat(1.0f));
    reference.Advanced = true;
    reference.Type = MathType::Add;
    reference.AddList = {SubNamed(aTimesTwo)};
    // From the inside out: b gives 4 + 3 = 7, a passes it on, doubling makes 14, and the base 1
    // makes 15. With b stored as 0 the same path gives 3, 6 and 7.
    EXPECT_EQ(reference.Value(), 15.0f);
    b->Value = 0.0f;
    EXPECT_EQ(reference.Value(), 7.0f) << "read afresh at every read";
}

TEST_F(FloatReferenceTest, AMissingVariableStopsLoudly) {
    // While this object is in scope a failed assertion throws std::logic_error, which lets the
    // test observe it.
    ThrowingAsserts asserts;
    FloatReference reference;
    // Mode 1 asks for a variable and none is set, so both reading and writing must fail rather
    // than use the constant.
    reference.Mode = 1;
    EXPECT_THROW(reference.Value(), std::logic_error);
    EXPECT_THROW(reference.Value(1.0f), std::logic_error);

    SubFloatReference sub;
    sub.Type = false;
    EXPECT_THROW(sub.Value(), std::logic_error);
    EXPECT_THROW(sub.Value(1.0f), std::logic_error);

    FloatVariable* destroyed = StoredFloat(1.0f);
    FloatReference stale = Named(destroyed);
    // The immediate form takes effect at once, without a frame. The reference still names the
    // destroyed variable and must treat it like a missing one.
    engine::Object::DestroyImmediate(destroyed);
    EXPECT_THROW(stale.Value(), std::logic_error);
}

}  // namespace
}  // namespace QuorvelGameKit::testing
