/*
 * Checks when the float and string watchers raise _OnChange: they compare the value read in a
 * frame with the one last seen. The tests change the source between frames and read the outcome
 * from ChangesOver as a string with one digit per frame. Settings and listeners go onto an
 * inactive object, and activating it starts the watcher.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "LogicTest.h"
#include "engine/core/DataAsset.h"
#include "kit/logic/IfFloatChange.h"
#include "kit/logic/IfStringChange.h"
#include "kit/variables/FloatVariable.h"

namespace QuorvelGameKit::testing {
namespace {

using ::testing::ElementsAre;

class IfFloatChangeTest : public LogicTest {
protected:
    // Raises counted per frame: "01" is no change in the first frame and one in the second.
    std::string ChangesOver(int frames) {
        std::string changes;
        for (int i = 0; i < frames; ++i) {
            // Clearing before each frame makes a digit stand for that frame alone. It also drops
            // whatever an activation raised before the call, and leaves `lines` with the last
            // frame's raises only.
            lines.clear();
            context.Tick();
            changes += std::to_string(lines.size());
        }
        return changes;
    }
};

TEST_F(IfFloatChangeTest, RaisesInTheFrameAfterEachChangeAndNotForTheStartingZero) {
    auto* watcher = MakeInactive<IfFloatChange>();
    Watch(watcher->_OnChange, "change");
    watcher->gameObject()->SetActive(true);
    EXPECT_EQ(ChangesOver(2), "00") << "0 is the value seen at first";
    watcher->_Value.FloatValue = 2.0f;
    EXPECT_EQ(ChangesOver(2), "10");
    watcher->_Value.FloatValue = -0.0f;
    EXPECT_EQ(ChangesOver(1), "1");
    watcher->_Value.FloatValue = 0.0f;
    EXPECT_EQ(ChangesOver(1), "0") << "-0 equals 0";
    watcher->_Value.FloatValue = std::numeric_limits<float>::quiet_NaN();
    // NaN compares unequal even to the NaN stored a frame earlier, so the watcher never settles
    // and raises in all three frames.
    EXPECT_EQ(ChangesOver(3), "111") << "NaN differs from itself";
}

TEST_F(IfFloatChangeTest, DontCallOnEnableForgetsChangesMadeWhileInactive) {
    for (const bool dontCall : {false, true}) {
        auto* watcher = MakeInactive<IfFloatChange>();
        watcher->DontCallOnEnable = dontCall;
        Watch(watcher->_OnChange, "change");
        watcher->gameObject()->SetActive(true);
        // This frame lets the watcher run with 0 before it is switched off. The 5 set meanwhile
        // then differs from the 0 it remembers, giving "10", unless the activation takes 5 as
        // already seen, giving "00".
        ChangesOver(1);
        watcher->gameObject()->SetActive(false);
        watcher->_Value.FloatValue = 5.0f;
        watcher->gameObject()->SetActive(true);
        EXPECT_EQ(ChangesOver(2), dontCall ? "00" : "10") << dontCall;
        // Both rounds share one world and one `lines`, so the first watcher is put to rest before
        // the second is counted.
        watcher->gameObject()->SetActive(false);
    }
}

TEST_F(IfFloatChangeTest, ARandomSourceChangesAlmostEveryFrame) {
    auto* watcher = MakeInactive<IfFloatChange>();
    watcher->_Value.Advanced = true;
    watcher->_Value.Min.Constance = 0.0f;
    watcher->_Value.Max.Constance = 1.0f;
    Watch(watcher->_OnChange, "change");
    watcher->gameObject()->SetActive(true);
    const std::string changes = ChangesOver(50);
    // Two of the 50 frames may pass without a change, which leaves room for a draw that equals the
    // value seen before it.
    EXPECT_GE(std::count(changes.begin(), changes.end(), '1'), 48) << changes;
}

// No text seen is not the empty text: the first frame counts as a change even for "".
TEST_F(IfFloatChangeTest, TheFirstFrameOfAStringWatcherIsAChangeEvenForAnEmptyText) {
    auto* watcher = MakeInactive<IfStringChange>();
    Watch(watcher->_OnChange, "change");
    watcher->gameObject()->SetActive(true);
    // The optional keeps "nothing seen yet" apart from "". The first frame therefore differs,
    // raises and stores the empty text, and the second finds it equal.
    EXPECT_FALSE(watcher->_delta.has_value());
    EXPECT_EQ(ChangesOver(2), "10");
    EXPECT_EQ(watcher->_delta, std::string());
    watcher->_Value.Constance = "Level 2";
    EXPECT_EQ(ChangesOver(2), "10");
    watcher->_Value.Constance = "level 2";
    EXPECT_EQ(ChangesOver(1), "1") << "exact comparison";

    auto* quiet = MakeInactive<IfStringChange>();
    quiet->DontCallOnEnable = true;
    Watch(quiet->_OnChange, "quiet");
    quiet->gameObject()->SetActive(true);
    // The first watcher is still active and counted here as well. Its text has settled at "level
    // 2", so it adds nothing.
    EXPECT_EQ(ChangesOver(1), "0") << "the activation took the text as seen";
}

TEST_F(IfFloatChangeTest, AVariableThatIsNotSetRaisesNothingAndIsWarned) {
    auto* number = MakeInactive<IfFloatChange>();
    number->_Value.Mode = 1;
    // With this set the activation also has to cope with the unset variable, not just the frames
    // that follow.
    number->DontCallOnEnable = true;
    auto* text = MakeInactive<IfStringChange>();
    text->_Value.IsConstant = false;
    text->DontCallOnEnable = true;
    Watch(number->_OnChange, "number");
    Watch(text->_OnChange, "text");
    number->gameObject()->SetActive(true);
    text->gameObject()->SetActive(true);
    context.Tick(2);
    EXPECT_TRUE(lines.empty());
    std::vector<std::string> warnings;
    number->CollectWarnings(warnings);
    text->CollectWarnings(warnings);
    EXPECT_THAT(warnings, ElementsAre("_Value reads a FloatVariable that is not set",
                                      "_Value reads a StringVariable that is not set"));
}

}  // namespace
}  // namespace QuorvelGameKit::testing
