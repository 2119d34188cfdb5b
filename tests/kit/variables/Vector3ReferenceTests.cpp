/*
 * Checks which of its three sources a Vector3Reference reads and writes for each value of Type.
 * Filled gives a reference a constant and three components with different numbers, and the caller
 * supplies the variable, so a returned vector shows by itself where it came from. The tests then
 * cover reading, the order in which components are read, writing, and writing with no variable to
 * receive the value.
 */
#include <cstdint>
#include <vector>

#include "VariablesTest.h"
#include "engine/core/Random.h"
#include "engine/math/Vector3.h"
#include "kit/variables/Vector3Reference.h"
#include "kit/variables/Vector3Variable.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::Random;
using engine::Vector3;

class Vector3ReferenceTest : public VariablesTest {
protected:
    static void ExpectExactly(const Vector3& actual, const Vector3& expected) {
        EXPECT_EQ(actual.x, expected.x);
        EXPECT_EQ(actual.y, expected.y);
        EXPECT_EQ(actual.z, expected.z);
    }
    // The constant is (1, 2, 3) and the components are 7, 8, 9, so no two sources can be confused.
    // The variable may be null; its value is up to the caller.
    static Vector3Reference Filled(int32_t type, Vector3Variable* variable) {
        Vector3Reference reference;
        reference.Type = type;
        reference.Constance = Vector3(1, 2, 3);
        reference.Variable = variable;
        reference.X = Constant(7);
        reference.Y = Constant(8);
        reference.Z = Constant(9);
        return reference;
    }
};

TEST_F(Vector3ReferenceTest, ReadsTheSourceChosenByType) {
    auto* variable = Make<Vector3Variable>();
    variable->Value = Vector3(4, 5, 6);
    EXPECT_EQ(Vector3Reference{}.Type, 0) << "a new reference is a constant";

    struct Case {
        int32_t type;
        bool withVariable;
        Vector3 expected;
    };
    // Type 1 without a variable falls back to the components, and so do 2 and the unlisted value
    // -1, even when a variable is set.
    const std::vector<Case> cases{
        {0, true, Vector3(1, 2, 3)}, {1, true, Vector3(4, 5, 6)},  {1, false, Vector3(7, 8, 9)},
        {2, true, Vector3(7, 8, 9)}, {-1, true, Vector3(7, 8, 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "Type " << c.type << (c.withVariable ? " with" : " without") << " a variable");
        ExpectExactly(Filled(c.type, c.withVariable ? variable : nullptr).Value(), c.expected);
    }
}

TEST_F(Vector3ReferenceTest, TheBuiltFormReadsXThenYThenZ) {
    Vector3Reference reference = Filled(2, nullptr);
    reference.X = RandomBetween(0, 10);
    reference.Y = RandomBetween(0, 10);
    reference.Z = RandomBetween(0, 10);
    // Each component takes one draw over 0 to 10, so the script yields 0, 5 and 10 in reading
    // order. Reading Z first would put the 0 in z.
    Random::ScriptDraws({0.0f, 0.5f, 1.0f});
    ExpectExactly(reference.Value(), Vector3(0, 5, 10));
}

TEST_F(Vector3ReferenceTest, WritesGoToTheConstantOrTheVariableAndAreOtherwiseIgnored) {
    auto* variable = Make<Vector3Variable>();
    const Vector3 v(-1, 0.5f, 2);

    Vector3Reference constant = Filled(0, variable);
    constant.Value(v);
    ExpectExactly(constant.Constance, v);
    ExpectExactly(variable->Value, Vector3());

    Vector3Reference shared = Filled(1, variable);
    shared.Value(v);
    ExpectExactly(variable->Value, v);
    ExpectExactly(shared.Constance, Vector3(1, 2, 3));

    Vector3Reference built = Filled(2, variable);
    variable->SetValueZero();
    // The built form has nowhere to store a vector, so (5, 5, 5) must leave the components, the
    // constant and the variable alone.
    built.Value(Vector3(5, 5, 5));
    ExpectExactly(built.Value(), Vector3(7, 8, 9));
    ExpectExactly(built.Constance, Vector3(1, 2, 3));
    ExpectExactly(variable->Value, Vector3(0, 0, 0));
}

TEST_F(Vector3ReferenceTest, WritingTheVariableFormWithoutAVariableStopsLoudly) {
    // While this object lives, a failed engine assertion throws std::logic_error, which
    // EXPECT_THROW can catch.
    ThrowingAsserts asserts;
    Vector3Reference reference = Filled(1, nullptr);
    EXPECT_THROW(reference.Value(Vector3(1, 1, 1)), std::logic_error);
}

}  // namespace
}  // namespace QuorvelGameKit::testing
