/*
 * Steps a DialogueBox through its lines and checks when it moves on, when it ends and what it
 * draws. Step returns true once no line is left, and then draws nothing. It advances on a new
 * press seen through the global clickLatch, so a click read elsewhere in the same frame is already
 * used up.
 */
#include "WidgetFixture.h"
#include "ui/DialogueBox.h"

namespace {

class DialogueBoxTest : public WidgetTest {
protected:
    // The mouse stays at (300, 300), above the box, so a click need not hit the box to advance it.
    bool Frame(DialogueBox& box, bool leftDown) {
        Mouse(300, 300, leftDown);
        ClearToBackground();
        return box.Step();
    }
    // Probes two opposite corners: a one-pixel white frame from (50, 380) to (589, 479), black
    // just inside it and background just beside it.
    bool BoxDrawn() {
        return Pixel(50, 380) == 0xFFFFFF && Pixel(589, 479) == 0xFFFFFF && Pixel(51, 381) == 0 &&
               Pixel(588, 478) == 0 && Pixel(49, 380) == kBackground && Pixel(590, 479) == kBackground;
    }
};

}  // namespace

TEST_F(DialogueBoxTest, OneLineEndsOnTheFirstClickWithoutDrawing) {
    DialogueBox box(font);
    box.AddLine("カルソルデへようこそ");
    EXPECT_FALSE(Frame(box, false));
    EXPECT_TRUE(BoxDrawn());
    EXPECT_TRUE(AnyPixelOtherThan(65, 390, 589, 404, 0x000000));
    EXPECT_TRUE(AllPixels(51, 381, 65, 479, 0x000000));  // the text starts at x 65
    EXPECT_TRUE(Frame(box, true));
    EXPECT_TRUE(AllPixels(40, 370, 600, 480, kBackground));
}

TEST_F(DialogueBoxTest, EachNewPressShowsTheNextLineAndHoldingDoesNotSkip) {
    DialogueBox box(font);
    box.AddLine("はじめまして、ギルドへようこそ。");
    box.AddLine("ここでは試験を受けて防衛者としてのランクを上げることができます。");
    box.AddLine("三行目");
    EXPECT_FALSE(Frame(box, false));
    EXPECT_EQ(box.current, 0);
    EXPECT_FALSE(Frame(box, true));
    EXPECT_EQ(box.current, 1);
    EXPECT_TRUE(BoxDrawn());
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Frame(box, true));
    EXPECT_EQ(box.current, 1);
    EXPECT_EQ(clickLatch, kLatchHeld);
    EXPECT_FALSE(Frame(box, false));
    EXPECT_EQ(clickLatch, kLatchUp);
    EXPECT_FALSE(Frame(box, true));
    EXPECT_EQ(box.current, 2);
    EXPECT_FALSE(Frame(box, false));
    EXPECT_TRUE(Frame(box, true));
}

TEST_F(DialogueBoxTest, APressAlreadyTakenThroughTheSharedLatchDoesNotAdvance) {
    DialogueBox box(font);
    box.AddLine("一");
    box.AddLine("二");
    // The click that opened the dialogue was read by ReadLeftClick this frame.
    Mouse(300, 300, true);
    EXPECT_TRUE(ReadLeftClick());
    // Step is called directly because this is still the same frame; it finds the latch already
    // pressed and moves it on to held.
    EXPECT_FALSE(box.Step());
    EXPECT_EQ(box.current, 0);
    EXPECT_FALSE(Frame(box, true));
    EXPECT_EQ(box.current, 0);
    EXPECT_FALSE(Frame(box, false));
    // Only after the release in the frame before does a press count as new.
    EXPECT_FALSE(Frame(box, true));
    EXPECT_EQ(box.current, 1);
}

TEST_F(DialogueBoxTest, EmptyOrFinishedDialogueReportsTheEndAndDrawsNothing) {
    DialogueBox empty(font);
    EXPECT_TRUE(Frame(empty, false));
    EXPECT_TRUE(Frame(empty, true));
    DialogueBox box(font);
    box.AddLine("一");
    Frame(box, false);
    EXPECT_TRUE(Frame(box, true));
    // A finished box stays finished, with or without a further press.
    EXPECT_TRUE(Frame(box, false));
    EXPECT_TRUE(Frame(box, true));
    EXPECT_TRUE(AllPixels(40, 370, 600, 480, kBackground));
}
