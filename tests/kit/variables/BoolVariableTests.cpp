/*
 * Checks that a boolean reference reads and writes its own constant or, when switched over, a
 * variable shared with other references.
 */
#include "VariablesTest.h"
#include "kit/variables/BoolReference.h"
#include "kit/variables/BoolVariable.h"

namespace QuorvelGameKit::testing {
namespace {

class BoolVariableTest : public VariablesTest {};

TEST_F(BoolVariableTest, AReferenceReadsAndWritesItsConstantOrItsVariable) {
    BoolReference reference;
    EXPECT_TRUE(reference.IsConstant);
    EXPECT_FALSE(reference.Value());
    reference.Value(true);
    EXPECT_TRUE(reference.Constance);

    auto* variable = Make<BoolVariable>();
    BoolReference writer;
    writer.IsConstant = false;
    writer.Variable = variable;
    // The copy names the same variable, so what the writer stores is seen by the reader.
    BoolReference reader = writer;
    writer.Value(true);
    EXPECT_TRUE(variable->Value);
    EXPECT_FALSE(writer.Constance);
    EXPECT_TRUE(reader.Value());
    // With an argument GetSet stores a value, without one it returns it.
    variable->GetSet(false);
    EXPECT_FALSE(reader.Value());
    EXPECT_FALSE(variable->GetSet());
}

}  // namespace
}  // namespace QuorvelGameKit::testing
