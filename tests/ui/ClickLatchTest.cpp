/*
 * Checks how a latch turns the mouse button's level into a single edge per press. AdvanceLatch
 * works on a latch passed in, AdvanceClickLatches on the two global ones, and ReadLeftClick on the
 * global left one with the mouse as the platform reports it. Because the last two share
 * clickLatch, whichever runs first takes the press.
 */
#include <vector>

#include "WidgetFixture.h"
#include "ui/ClickLatch.h"

TEST(ClickLatch, GoesUpPressedHeldAndReportsOnlyTheNewPress) {
    struct Step {
        bool down;
        int latch;
        bool edge;
    };
    const std::vector<Step> steps = {
        {false, 0, false}, {true, 1, true},  {true, 2, false}, {true, 2, false},
        {false, 0, false}, {true, 1, true},  {false, 0, false}, {false, 0, false},
        {true, 1, true},   {true, 2, false},
    };
    int latch = kLatchUp;
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(AdvanceLatch(latch, steps[i].down), steps[i].edge);
        EXPECT_EQ(latch, steps[i].latch);
    }
}

TEST(ClickLatch, ButtonHeldFromBeforeNeverCountsAsAPress) {
    // Starting from held, a button that is still down stays held; it takes a release before a
    // press can count.
    int latch = kLatchHeld;
    EXPECT_FALSE(AdvanceLatch(latch, true));
    EXPECT_EQ(latch, kLatchHeld);
}

TEST(ClickLatch, LeftAndRightLatchesAreIndependent) {
    // The latches are globals and this test has no fixture to reset them.
    clickLatch = rightClickLatch = kLatchUp;
    ClickEdges e = AdvanceClickLatches(MOUSE_LEFT);
    EXPECT_TRUE(e.left);
    EXPECT_FALSE(e.right);
    e = AdvanceClickLatches(MOUSE_LEFT | MOUSE_RIGHT);
    EXPECT_FALSE(e.left);
    EXPECT_TRUE(e.right);
    EXPECT_EQ(clickLatch, kLatchHeld);
    EXPECT_EQ(rightClickLatch, kLatchPressed);
    // Neither the left nor the right bit is set, so both latches see a release.
    e = AdvanceClickLatches(MOUSE_MIDDLE);
    EXPECT_FALSE(e.left);
    EXPECT_FALSE(e.right);
    EXPECT_EQ(clickLatch, kLatchUp);
    EXPECT_EQ(rightClickLatch, kLatchUp);
}

using ReadLeftClickTest = WidgetTest;

TEST_F(ReadLeftClickTest, ReportsThePressOnceAndIgnoresTheRightButton) {
    Mouse(10, 10, false);
    EXPECT_FALSE(ReadLeftClick());
    Mouse(10, 10, true);
    EXPECT_TRUE(ReadLeftClick());
    EXPECT_FALSE(ReadLeftClick());
    EXPECT_FALSE(ReadLeftClick());
    EXPECT_EQ(clickLatch, kLatchHeld);
    // With only the right button down the left one counts as released, which is why the next left
    // press is new.
    backend->SetMouse(10, 10, MOUSE_RIGHT);
    EXPECT_FALSE(ReadLeftClick());
    EXPECT_EQ(clickLatch, kLatchUp);
    Mouse(10, 10, true);
    EXPECT_TRUE(ReadLeftClick());
}

TEST_F(ReadLeftClickTest, SharesTheLatchWithTheBattlesEdges) {
    // The battle saw the press first: the screen after it must not see it again.
    Mouse(10, 10, true);
    EXPECT_TRUE(AdvanceClickLatches(MOUSE_LEFT).left);
    EXPECT_FALSE(ReadLeftClick());
    Mouse(10, 10, false);
    EXPECT_FALSE(ReadLeftClick());
    Mouse(10, 10, true);
    EXPECT_TRUE(ReadLeftClick());
}
