/*
 * Drives a Button frame by frame and checks its return value, its latch and its pixels. Frame sets
 * the mouse, clears the back buffer and calls Update, which answers 0 when hidden, 1 when idle or
 * disabled, 2 for hover and 3 for the one frame of a click. A click needs an earlier frame with
 * the mouse over the face and the left button up, so the order of frames decides where a 3 may
 * appear. The last test repeats this through the platform's message and present loop.
 */
#include <vector>

#include "WidgetFixture.h"
#include "ui/Button.h"

namespace {

// A button at (100, 50), 140 by 30: the face is (102, 52)-(238, 78) and the
// mouse counts as inside for 102 < x < 238 and 52 < y < 78.
constexpr int kX = 100, kY = 50, kW = 140, kH = 30;
// The centre, (170, 65); the replay script below writes the same point in plain numbers, so the
// two must change together.
constexpr int kMidX = kX + kW / 2, kMidY = kY + kH / 2;

class ButtonTest : public WidgetTest {
protected:
    // Built with the fixture object, before SetUp starts the platform, so the constructor has no
    // font to use; Update brings it.
    Button button{kX, kY, kW, kH, "戻る"};

    // The clear wipes the previous frame, so pixel checks see only what this Update drew.
    int Frame(int mx, int my, bool leftDown) {
        Mouse(mx, my, leftDown);
        ClearToBackground();
        return button.Update(font);
    }
};

}  // namespace

TEST_F(ButtonTest, StartsUnarmedWithWhiteLabel) {
    EXPECT_EQ(button.borderWidth, 2);
    // With the latch at 2 a press gives no click; a hover with the left button up has to come
    // first.
    EXPECT_EQ(button.pressLatch, 2);
    EXPECT_EQ(button.state, 1);
    EXPECT_EQ(button.textColour, 0xFFFFFFu);
    EXPECT_TRUE(button.enabled);
    EXPECT_TRUE(button.visible);
    EXPECT_TRUE(Button(0, 0, 10, 10).label.empty());
}

TEST_F(ButtonTest, HoverFirstThenOneClickPerPress) {
    struct Step {
        bool down;
        int result;
    };
    // Over the button throughout: up, press, hold, hold, release, press again.
    const std::vector<Step> steps = {{false, 2}, {true, 3}, {true, 2}, {true, 2},
                                     {false, 2}, {true, 3}, {true, 2}};
    // The same button lives through all steps: step 1 clicks because step 0 armed it, and step 5
    // because step 4 let go.
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Frame(kMidX, kMidY, steps[i].down), steps[i].result);
        EXPECT_EQ(button.state, steps[i].result);
        EXPECT_EQ(button.mouseX, kMidX);
        EXPECT_EQ(button.mouseY, kMidY);
    }
}

TEST_F(ButtonTest, PressingOutsideAndDraggingInDoesNotClick) {
    EXPECT_EQ(Frame(10, 10, true), 1);
    EXPECT_EQ(Frame(kMidX, kMidY, true), 2);
    EXPECT_EQ(Frame(kMidX, kMidY, true), 2);
    // Letting go over the button arms it, so the next press gives 3.
    EXPECT_EQ(Frame(kMidX, kMidY, false), 2);
    EXPECT_EQ(Frame(kMidX, kMidY, true), 3);
}

TEST_F(ButtonTest, ThePressOnTheFirstFrameOverTheButtonDoesNotClick) {
    // The button must have seen the mouse over it with the left button up.
    EXPECT_EQ(Frame(kMidX, kMidY, true), 2);
    EXPECT_EQ(button.pressLatch, 2);
}

TEST_F(ButtonTest, TheTwoPixelFrameCountsAsOutside) {
    // Neighbouring points pin each edge: x 102 gives 1 and 103 gives 2, while 237 gives 2 and 238
    // gives 1. The y edges work the same way at 52/53 and 77/78.
    const struct {
        int x, y, result;
    } cases[] = {
        {kX + 2, kMidY, 1},      {kX + 3, kMidY, 2},       {kX + kW - 2, kMidY, 1},
        {kX + kW - 3, kMidY, 2}, {kMidX, kY + 2, 1},       {kMidX, kY + 3, 2},
        {kMidX, kY + kH - 2, 1}, {kMidX, kY + kH - 3, 2},  {kX, kY, 1},
        {kX + 3, kY + 3, 2},     {kX + kW - 3, kY + kH - 3, 2}, {kX + kW + 5, kMidY, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(Frame(c.x, c.y, false), c.result);
        // A press that follows on the same spot clicks only inside.
        EXPECT_EQ(Frame(c.x, c.y, true), c.result == 2 ? 3 : 1);
        // Releases the mouse button, so the next case does not begin with a press still held.
        Frame(c.x, c.y, false);
    }
}

TEST_F(ButtonTest, LeavingOverTheFrameDisarms) {
    EXPECT_EQ(Frame(kMidX, kMidY, false), 2);
    EXPECT_EQ(Frame(kX + 1, kMidY, false), 1);  // on the frame
    // A single frame at x 101, on the drawn frame, is enough to undo the hover before it.
    EXPECT_EQ(button.pressLatch, 2);
    EXPECT_EQ(Frame(kMidX, kMidY, true), 2);   // came back already pressed
}

TEST_F(ButtonTest, DrawsWhiteFrameBlackFaceAndBlueWhenHovered) {
    Frame(10, 10, false);
    EXPECT_EQ(Pixel(kX, kY), 0xFFFFFFu);
    EXPECT_EQ(Pixel(kX + 1, kY + 1), 0xFFFFFFu);
    EXPECT_EQ(Pixel(kX + kW - 1, kY + kH - 1), 0xFFFFFFu);
    EXPECT_EQ(Pixel(kX + kW - 2, kY + kH - 2), 0xFFFFFFu);
    EXPECT_EQ(Pixel(kX + 2, kY + 2), 0x000000u);
    EXPECT_EQ(Pixel(kX + kW - 3, kY + kH - 3), 0x000000u);
    EXPECT_EQ(Pixel(kX + kW, kY + kH / 2), kBackground);
    EXPECT_EQ(Pixel(kX - 1, kY), kBackground);
    EXPECT_EQ(Pixel(kX, kY + kH), kBackground);
    // The label: white pixels inside the face, nothing left of the centred text.
    EXPECT_TRUE(AnyPixelOtherThan(kX + 3, kY + 3, kX + kW - 3, kY + kH - 3, 0x000000));
    // Uses the textOffsetX that the Update above worked out; the text begins that far right of kX.
    EXPECT_TRUE(AllPixels(kX + 2, kY + 2, kX + button.textOffsetX, kY + kH - 2, 0x000000));

    Frame(kMidX, kMidY, false);
    EXPECT_EQ(Pixel(kX + 1, kY + 1), 0xFFFFFFu);
    EXPECT_EQ(Pixel(kX + 2, kY + 2), 0x0000FFu);
    EXPECT_EQ(Pixel(kX + kW - 3, kY + kH - 3), 0x0000FFu);
    EXPECT_TRUE(AnyPixelOtherThan(kX + 3, kY + 3, kX + kW - 3, kY + kH - 3, 0x0000FF));
}

TEST_F(ButtonTest, LabelIsCentredWithTruncatingDivision) {
    Frame(10, 10, false);
    const int textWidth =
        TextWidthWithFont(button.label.c_str(), TextColumns(button.label.c_str()), font);
    ASSERT_GT(textWidth, 0);
    EXPECT_EQ(button.textOffsetX, (kW - textWidth) / 2);
    EXPECT_EQ(button.textOffsetY, (kH - 14) / 2);

    // A label wider than its button starts to the left of it.
    Button narrow(300, 300, 11, 9, "長いラベルの文字列");
    Mouse(0, 0, false);
    narrow.Update(font);
    const int wide =
        TextWidthWithFont(narrow.label.c_str(), TextColumns(narrow.label.c_str()), font);
    // Written this way to show rounding toward zero: a text 126 wide would give -(115 / 2) = -57,
    // where rounding down would give -58.
    EXPECT_EQ(narrow.textOffsetX, -((wide - 11) / 2));
    EXPECT_EQ(narrow.textOffsetY, -2);  // (9 - 14) / 2 truncates to -2
}

TEST_F(ButtonTest, InvisibleButtonReturnsZeroDrawsNothingAndIgnoresTheMouse) {
    button.visible = false;
    EXPECT_EQ(Frame(kMidX, kMidY, false), 0);
    EXPECT_EQ(Frame(kMidX, kMidY, true), 0);
    // The result is 0 but state keeps its 1, so only the return value tells a hidden button from
    // an idle one.
    EXPECT_EQ(button.state, 1);
    EXPECT_EQ(button.pressLatch, 2);
    EXPECT_TRUE(AllPixels(kX - 1, kY - 1, kX + kW + 1, kY + kH + 1, kBackground));
    button.DrawHighlighted(font);
    EXPECT_TRUE(AllPixels(kX - 1, kY - 1, kX + kW + 1, kY + kH + 1, kBackground));
}

TEST_F(ButtonTest, DisabledButtonIsDrawnWithItsColourAndNeverReacts) {
    button.enabled = false;
    button.textColour = 0x555555;
    EXPECT_EQ(Frame(kMidX, kMidY, false), 1);
    EXPECT_EQ(Frame(kMidX, kMidY, true), 1);
    EXPECT_EQ(Frame(kMidX, kMidY, false), 1);
    EXPECT_EQ(Pixel(kX, kY), 0xFFFFFFu);
    EXPECT_EQ(Pixel(kX + 2, kY + 2), 0x000000u);  // no blue
    EXPECT_TRUE(AnyPixel(kX + 3, kY + 3, kX + kW - 3, kY + kH - 3, 0x555555));
    EXPECT_FALSE(AnyPixel(kX + 3, kY + 3, kX + kW - 3, kY + kH - 3, 0xFFFFFF));

    // Enabled again, it needs a fresh hover before a press clicks.
    button.enabled = true;
    // The last disabled frame was a hover with the left button up, yet this press gives 2: frames
    // spent disabled do not arm the button.
    EXPECT_EQ(Frame(kMidX, kMidY, true), 2);
    EXPECT_EQ(Frame(kMidX, kMidY, false), 2);
    EXPECT_EQ(Frame(kMidX, kMidY, true), 3);
}

TEST_F(ButtonTest, DrawHighlightedShowsTheHoverLookWithoutTheMouse) {
    // Mouse away and pressed: neither may affect the look, and drawing must leave state and latch
    // alone.
    Mouse(10, 10, true);
    button.DrawHighlighted(font);
    EXPECT_EQ(Pixel(kX, kY), 0xFFFFFFu);
    EXPECT_EQ(Pixel(kX + 2, kY + 2), 0x0000FFu);
    EXPECT_EQ(Pixel(kX + kW - 3, kY + kH - 3), 0x0000FFu);
    EXPECT_TRUE(AnyPixelOtherThan(kX + 3, kY + 3, kX + kW - 3, kY + kH - 3, 0x0000FF));
    EXPECT_EQ(button.state, 1);
    EXPECT_EQ(button.pressLatch, 2);
}

// The same rules driven by a replay script through the presented frames.
TEST(ButtonScripted, OneClickFromAScriptedPressAndHold) {
    // No fixture here, so the test starts the platform, makes the font, picks the draw target and
    // cleans up by itself.
    HeadlessBackend& backend = StartHeadlessPlatform(
        "move 170 65\n"
        "frames 3\n"
        "press\n"
        "frames 5\n"   // held: one click only
        "release\n"
        "frames 2\n"
        "move 10 10\n"
        "press\n"
        "frames 1\n"
        "move 170 65\n"  // dragged in while held: no click
        "frames 3\n"
        "release\n"
        "frames 1\n"
        "click 170 65\n");
    const int font = CreateFontToHandle("ＭＳ 明朝", 14, 6, FONT_OUTLINED);
    SetDrawTarget(BACK);
    Button button(kX, kY, kW, kH, "開始");
    int clicks = 0, frames = 0;
    bool sawHover = false;
    // The cap of 1000 frames ends the test even if PumpMessages never reports the end.
    while (PumpMessages() == 0 && frames < 1000) {
        ClearDrawTarget();
        const int result = button.Update(font);
        if (result == 3) ++clicks;
        if (result == 2) sawHover = true;
        PresentFrame();
        ++frames;
    }
    // The long press counts once, the press dragged in from (10, 10) not at all, and the closing
    // click once.
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(sawHover);
    // The last frame was drawn with the mouse over the button.
    ASSERT_EQ(backend.LastFrame().size(), size_t(kScreenWidth * kScreenHeight));
    // Pixels are stored row by row, so (102, 52) is at 52 * kScreenWidth + 102; the size check
    // above keeps the index in range.
    EXPECT_EQ(backend.LastFrame()[(kY + 2) * kScreenWidth + kX + 2], 0x0000FFu);
    EXPECT_EQ(backend.LastFrame()[kY * kScreenWidth + kX], 0xFFFFFFu);
    DeleteFontHandle(font);
    StopHeadlessPlatform();
}
