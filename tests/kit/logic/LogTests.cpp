#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LogicTest.h"
#include "kit/logic/Log.h"

namespace QuorvelGameKit::testing {
namespace {

// The line is the text as given, an ordinary message, called by name as an editor-wired event
// calls it.
TEST_F(LogicTest, PrintWritesTheTextAsGivenAsAnInfoLine) {
    auto* log = engine::GameObject::Create("Logger")->AddComponent<Log>();
    const engine::MethodInfo* print = engine::TypeRegistry::Global().Find("Log")->FindMethod("_Print");
    ASSERT_NE(print, nullptr);
    print->invoke(*log, engine::Variant("Door open"));
    log->_Print("");
    log->_Print("  fps {} 100%  ");
    EXPECT_THAT(context.log().Texts(engine::LogLevel::Info),
                ::testing::ElementsAre("Door open", "", "  fps {} 100%  "));
    EXPECT_TRUE(context.log().Texts(engine::LogLevel::Warning).empty());
}

}  // namespace
}  // namespace QuorvelGameKit::testing
