/*
 * Checks a component that shows a number as a row of child icons, rounding a part point up to a
 * whole icon. The row is rebuilt when the number changes, not in each frame: the old children are
 * destroyed and new copies of the template are made. Show sets the number and runs the frames, and
 * Icons then counts what is left under the row.
 */
#include "kit/ui/UiPointsBar.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "UiKitTest.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

// A row under the canvas whose icons are copies of a heart placed away from it, 40 pixels apart.
class UiPointsBarTest : public UiKitTest {
protected:
    UiPointsBarTest() {
        heart = MakeUiObject("Heart", {900.0f, 600.0f}, 32.0f);
        // A scale other than 1 on the template lets the tests tell a copy whose scale was reset
        // from one that kept it.
        heart->transform()->localScale(Vector3(3.0f, 3.0f, 3.0f));
        row = MakeUiObject("Lives", {100.0f, 650.0f});
        bar = row->AddComponent<UiPointsBar>();
        bar->_PointPrefab.Constance = heart;
        bar->_Offset = Vector3(40.0f, 0.0f, 0.0f);
    }
    // The row's children once this frame's destructions have taken effect.
    std::size_t Icons() const { return row->transform()->childCount(); }
    void Show(float points, int frames = 1) {
        bar->_CurrentPoints.FloatValue = points;
        context.Tick(frames);
    }

    GameObject* heart = nullptr;
    GameObject* row = nullptr;
    UiPointsBar* bar = nullptr;
};

TEST_F(UiPointsBarTest, EachWholeOrPartPointGetsAnIconAtItsOffset) {
    Show(2.5f);
    ASSERT_EQ(Icons(), 3u);
    // For 2.5 the three icons stand at x = 0, 40 and 80, measured from the row and not from the
    // template's own place.
    for (std::size_t i = 0; i < 3; ++i) {
        const engine::Transform* icon = row->transform()->GetChild(i);
        EXPECT_EQ(icon->localPosition(), Vector3(40.0f * static_cast<float>(i), 0.0f, 0.0f)) << i;
        EXPECT_EQ(icon->localScale(), Vector3::one()) << "not the template's scale";
    }
    // Despite its name this is the value the row was last built for, kept unrounded.
    EXPECT_EQ(bar->_deltaCurrent, 2.5f);
    Show(1.0f);
    EXPECT_EQ(Icons(), 1u) << "the old icons went at the end of the frame that rebuilt the row";
    Show(3.0f);
    Show(0.0f);
    EXPECT_EQ(Icons(), 0u) << "from 3 to 0: every icon destroyed, none built";
}

TEST_F(UiPointsBarTest, AStartingValueOfZeroLeavesExistingChildren) {
    GameObject* placeholder = GameObject::Create("Placeholder");
    placeholder->transform()->SetParent(row->transform(), false);
    // Zero from the start counts as no change, so three frames pass without a rebuild and the
    // placeholder survives.
    Show(0.0f, 3);
    EXPECT_EQ(Icons(), 1u);
    Show(2.0f);
    EXPECT_EQ(Icons(), 2u) << "the first change clears the row";
    EXPECT_NE(row->transform()->GetChild(0)->gameObject(), placeholder);
}

// NaN differs from every number, itself included; counted as 0 it rebuilds once, not every frame.
TEST_F(UiPointsBarTest, NonFiniteValuesCountAsNoPoints) {
    const std::vector<float> values = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity()};
    for (float value : values) {
        // Each case starts from two icons, so exactly two destructions over the next three frames
        // mean that the row was cleared once.
        Show(2.0f);
        ASSERT_EQ(Icons(), 2u);
        const uint64_t destroyedBefore = GameObject::DestructionCount();
        Show(value, 3);
        EXPECT_EQ(Icons(), 0u) << value;
        EXPECT_EQ(bar->_deltaCurrent, 0.0f) << value;
        EXPECT_EQ(GameObject::DestructionCount() - destroyedBefore, 2u) << "one rebuild, not one a frame";
    }
}

TEST_F(UiPointsBarTest, AHugeCountIsCappedWithOneLogLine) {
    Show(1e9f);
    EXPECT_EQ(Icons(), static_cast<std::size_t>(UiPointsBar::kMaxPoints));
    // The value changes and the row is rebuilt, again over the cap, yet the log line is not
    // repeated.
    Show(3e9f);
    EXPECT_EQ(Icons(), static_cast<std::size_t>(UiPointsBar::kMaxPoints));
    int capLines = 0;
    for (const engine::LogLine& line : context.log().Lines())
        capLines += line.text.find("more than 1000 points") != std::string::npos ? 1 : 0;
    EXPECT_EQ(capLines, 1);

    std::vector<std::string> warnings;
    bar->CollectWarnings(warnings);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "_CurrentPoints reads 3000000000; a row shows at most 1000 icons");
}

TEST_F(UiPointsBarTest, WithoutATemplateTheRowIsClearedAndNothingBuilt) {
    Show(2.0f);
    bar->_PointPrefab.Constance = nullptr;
    // The number has to change as well, since it is the change that starts the rebuild which
    // clears the two old icons.
    Show(4.0f);
    EXPECT_EQ(Icons(), 0u);
    std::vector<std::string> warnings;
    bar->CollectWarnings(warnings);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "_PointPrefab names no scene object");
}

}  // namespace
}  // namespace QuorvelGameKit::testing
