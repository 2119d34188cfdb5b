/*
 * Covers the argument tables that start tweens, from storing and finding keys to the refusal of
 * tables that cannot be used. Good tables are read back directly or run for a few frames to show
 * that text was turned into the right enum or space. Bad tables go through a parameterised test
 * that expects a false result, no running tween, an untouched object and one warning that lists
 * the faults. References to destroyed objects are tested apart, because they need live objects
 * that are destroyed first.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "TestContext.h"
#include "TweenTestSupport.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenArgs.h"

namespace engine::tween {
namespace {

using engine::testing::TestContext;
using testing::ExpectExactly;
using testing::MakeAt;

TEST(TweenArgsTest, KeysMatchInAnyCaseAndALaterValueReplacesAnEarlierOne) {
    TweenArgs args{{"EaseType", EaseType::linear}, {"time", 1.0f}};
    // Differs from the stored key only in case, so it must overwrite the 1.0 and leave two
    // entries, not add a third.
    args.Set("TIME", 2.0f);
    ASSERT_EQ(args.size(), 2u);
    ASSERT_NE(args.Find("easetype"), nullptr);
    EXPECT_EQ(*args.Find("easetype")->As<EaseType>(), EaseType::linear);
    EXPECT_EQ(*args.Find("Time")->As<float>(), 2.0f);
    EXPECT_EQ(args.entries()[1].key, "time") << "the first spelling and place stay";

    // Hash takes keys and values in turn, so six arguments make three entries. The text literal is
    // read back as a std::string.
    const TweenArgs hash = Tween::Hash("position", Vector3(1, 2, 3), "movetopath", false, "oncomplete", "_onComplete");
    ASSERT_EQ(hash.size(), 3u);
    EXPECT_TRUE(*hash.Find("position")->As<Vector3>() == Vector3(1, 2, 3));
    EXPECT_EQ(*hash.Find("movetopath")->As<bool>(), false);
    EXPECT_EQ(*hash.Find("oncomplete")->As<std::string>(), "_onComplete");
}

TEST(TweenArgsTest, EnumsAndSpacesMayBeGivenByName) {
    // Frames of 0.25 s make the 1 s move below pass through quarters that are easy to check by
    // hand.
    TestContext context(0.25f);
    GameObject* mover = MakeAt("mover", Vector3::zero());
    ASSERT_TRUE(Tween::MoveBy(mover, TweenArgs{{"amount", Vector3(1, 0, 0)},
                                               {"Space", "World"},
                                               {"EASETYPE", "easeinquad"},
                                               {"looptype", "pingpong"},
                                               {"time", 1}}));
    // Two frames are 0.5 s, half of the move, and 0.5 squared is 0.25. A linear curve would give
    // 0.5, so this also shows that the ease name was understood.
    context.Tick(2);
    EXPECT_NEAR(mover->transform()->position().x, 0.25f, 1e-6f) << "easeInQuad(0.5)";
    // Five frames are 1.25 s. Ping-pong turns that into a progress of 0.75 on the way back, and
    // 0.75 squared is 0.5625.
    context.Tick(3);
    EXPECT_NEAR(mover->transform()->position().x, 0.5625f, 1e-6f) << "easeInQuad(0.75) on the way back";
}

// One refused call: the operation by name, the table it gets, and the pieces of text its warning
// must contain. The list of faults must not be empty, since printing a case reads its first entry.
struct BadTable {
    const char* operation;
    TweenArgs args;
    std::vector<std::string> faults;
    friend void PrintTo(const BadTable& c, std::ostream* out) { *out << c.operation << " " << c.faults.front(); }
};

class TweenBadTableTest : public ::testing::TestWithParam<BadTable> {};

TEST_P(TweenBadTableTest, StartsNothingAndNamesEveryFault) {
    const BadTable& c = GetParam();
    TestContext context;
    GameObject* object = MakeAt("Crate", Vector3::zero());
    const std::string operation = c.operation;
    // Starts as true so that a case whose operation matches none of the names below fails the test
    // instead of passing without a call.
    bool started = true;
    if (operation == "MoveTo") started = Tween::MoveTo(object, c.args);
    if (operation == "MoveBy") started = Tween::MoveBy(object, c.args);
    if (operation == "ScaleTo") started = Tween::ScaleTo(object, c.args);
    if (operation == "PunchScale") started = Tween::PunchScale(object, c.args);
    if (operation == "ShakePosition") started = Tween::ShakePosition(object, c.args);
    if (operation == "LookUpdate") started = Tween::LookUpdate(object, c.args);
    EXPECT_FALSE(started);
    EXPECT_EQ(Tween::Count(object), 0u);
    const std::vector<std::string> warnings = context.log().Texts(LogLevel::Warning);
    // A table with two faults must still give one warning that holds both, so a caller can mend
    // the table in one go.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Tween." + operation + " on 'Crate' not started"), std::string::npos) << warnings[0];
    for (const std::string& fault : c.faults) EXPECT_NE(warnings[0].find(fault), std::string::npos) << warnings[0];
    // Enough frames for a tween started by mistake to show itself as a change of position or
    // scale.
    context.Tick(60);
    ExpectExactly(object->transform()->position(), Vector3::zero());
    ExpectExactly(object->transform()->localScale(), Vector3::one());
}

INSTANTIATE_TEST_SUITE_P(
    Tables, TweenBadTableTest,
    ::testing::Values(
        BadTable{"MoveTo", {{"time", 1.0f}}, {"\"position\" is missing"}},
        BadTable{"MoveTo",
                 {{"position", "home"}, {"time", "soon"}},
                 {"\"position\" expects a 3-vector, a transform or a scene object, not a string",
                  "\"time\" expects a number, not a string"}},
        BadTable{"MoveTo", {{"path", std::vector<Vector3>{}}}, {"\"path\" has no points"}},
        BadTable{"MoveTo", {{"path", Vector3::one()}}, {"\"path\" expects a list of points or of transforms"}},
        BadTable{"MoveTo",
                 {{"position", Vector3::one()}, {"speed", 0.0f}, {"easetype", "easeInSomething"}},
                 {"\"speed\" must be above 0", "\"easetype\" names no EaseType: 'easeInSomething'"}},
        BadTable{
            "MoveTo", {{"position", Vector3::one()}, {"movetopath", 1}}, {"\"movetopath\" expects a bool, not an int"}},
        BadTable{
            "MoveBy", {{"amount", Vector3::one()}, {"space", "local"}}, {"\"space\" expects \"world\" or \"self\""}},
        BadTable{"MoveBy", {{"amount", Vector3(NAN, 0, 0)}}, {"\"amount\" expects finite numbers"}},
        BadTable{"ScaleTo", {{"amount", Vector3::one()}}, {"\"scale\" is missing"}},
        BadTable{"PunchScale", {{"amount", Vector3::one()}, {"looptype", 7}}, {"\"looptype\" names no LoopType: 7"}},
        BadTable{"ShakePosition", {{"amount", 0.5f}}, {"\"amount\" expects a 3-vector, not a number"}},
        BadTable{
            "LookUpdate", {{"looktarget", Vector3::one()}, {"axis", "w"}}, {"\"axis\" expects \"x\", \"y\" or \"z\""}},
        BadTable{"LookUpdate", {{"time", 1.0f}}, {"\"looktarget\" is missing"}}));

TEST(TweenArgsTest, DestroyedObjectsInATableAreFaults) {
    TestContext context;
    GameObject* mover = MakeAt("mover", Vector3::zero());
    GameObject* gone = MakeAt("gone", Vector3::one());
    // Taken while the transform is still alive, so that the table later holds a reference whose
    // object is gone.
    const Ref<Transform> goneTransform(gone->transform());
    Object::DestroyImmediate(gone);
    EXPECT_FALSE(Tween::MoveTo(mover, Tween::Hash("position", goneTransform)));
    // The first entry is alive and the second is empty, so the warning must name index 1.
    EXPECT_FALSE(Tween::MoveTo(
        mover, Tween::Hash("path", std::vector<Ref<Transform>>{Ref<Transform>(mover->transform()), Ref<Transform>()})));
    EXPECT_TRUE(context.log().Contains("\"position\" names a destroyed transform"));
    EXPECT_TRUE(context.log().Contains("\"path\" holds no live transform at index 1"));
    // Without an object to move, the call reports failure through its result, just as a bad table
    // does.
    EXPECT_FALSE(Tween::MoveTo(nullptr, Vector3::one(), 1.0f));
}

}  // namespace
}  // namespace engine::tween
