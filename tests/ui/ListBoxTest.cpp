/*
 * Drives a paged list box through simulated mouse frames and checks its row labels, page turns,
 * reported item indices and drawn pixels. Most tests build a list with MakeList, feed it frames
 * through Frame or Click, then read the list's public fields or the picture left by the last
 * frame. Page and lastState carry over from frame to frame, so the order of hover, press and
 * release within a test matters.
 */
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "ui/ListBox.h"

namespace {

// Numbers start at 0, so the number in a label equals the item index that Update returns for it.
std::vector<std::string> Items(int n) {
    std::vector<std::string> items;
    for (int i = 0; i < n; ++i) items.push_back("項目" + std::to_string(i));
    return items;
}

// The store's layout: 5 rows of 200 by 25 at (10, 30), page buttons above.
class ListBoxTest : public WidgetTest {
protected:
    // RebuildRows has to follow the new row size, because the constructor has already laid out
    // rows with the default 100 by 20.
    ListBox MakeList(int itemCount) {
        ListBox list(5, Items(itemCount));
        list.rowWidth = 200;
        list.rowHeight = 25;
        list.RebuildRows();
        list.SetPosition(10, 30);
        list.RefreshLabels();
        list.CreatePrevPageButton(10, 10, 20);
        list.CreateNextPageButton(190, 10, 20);
        return list;
    }
    // Clearing before Update leaves only this frame's drawing for the pixel checks. The return
    // value is an item index, and 0 is ambiguous without lastState.
    int Frame(ListBox& list, int mx, int my, bool leftDown) {
        Mouse(mx, my, leftDown);
        ClearToBackground();
        return list.Update(font);
    }
    // Hover, press, release at one spot.
    void Click(ListBox& list, int mx, int my) {
        // The first frame has the button up, so the second counts as a new press; the last one
        // releases it, ready for another Click.
        Frame(list, mx, my, false);
        Frame(list, mx, my, true);
        Frame(list, mx, my, false);
    }
    // (200, 20) is the centre of the 20 by 20 button that MakeList puts at (190, 10).
    void ClickNext(ListBox& list) { Click(list, 200, 20); }
    void ClickPrev(ListBox& list) { Click(list, 20, 20); }
    // Centre of row i of a list made by MakeList.
    static int RowY(int i) { return 31 + i * 26 + 12; }

    static void ExpectRow(const Button& row, const std::string& label, bool enabled) {
        EXPECT_EQ(row.label, label);
        EXPECT_EQ(row.enabled, enabled);
        EXPECT_EQ(row.textColour, enabled ? 0xFFFFFFu : 0x555555u);
    }
};

}  // namespace

TEST_F(ListBoxTest, DefaultsAndRowsOfAnEmptyList) {
    ListBox list(3);
    EXPECT_EQ(list.x, 0);
    EXPECT_EQ(list.y, 0);
    EXPECT_EQ(list.rowWidth, 100);
    EXPECT_EQ(list.rowHeight, 20);
    EXPECT_EQ(list.page, 0);
    EXPECT_FALSE(list.prevPage.has_value());
    EXPECT_FALSE(list.nextPage.has_value());
    ASSERT_EQ(list.rows.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ExpectRow(list.rows[i], "-----", false);
        EXPECT_EQ(list.rows[i].x, 1);
        // The default height of 20 plus the one-pixel gap gives a step of 21, so row 0 covers y 1
        // to 20 and the mouse at y 11 below is inside it.
        EXPECT_EQ(list.rows[i].y, 1 + i * 21);
        EXPECT_EQ(list.rows[i].width, 100);
        EXPECT_EQ(list.rows[i].height, 20);
    }
    // "-----" rows never report the mouse.
    EXPECT_EQ(Frame(list, 50, 11, false), 0);
    // lastState is 1 when no enabled row is under the mouse, 2 when one is, and 3 on the frame
    // where the press begins.
    EXPECT_EQ(list.lastState, 1);
    Frame(list, 50, 11, true);
    EXPECT_EQ(list.lastState, 1);
}

TEST_F(ListBoxTest, TwelveItemsInFivesMakeThreePages) {
    ListBox list = MakeList(12);
    ASSERT_EQ(list.rows.size(), 5u);
    for (int i = 0; i < 5; ++i) ExpectRow(list.rows[i], "項目" + std::to_string(i), true);
    EXPECT_FALSE(list.prevPage->enabled);
    EXPECT_EQ(list.prevPage->textColour, 0x555555u);
    EXPECT_TRUE(list.nextPage->enabled);
    EXPECT_EQ(list.nextPage->label, "→");
    EXPECT_EQ(list.prevPage->label, "←");

    ClickPrev(list);  // greyed on the first page: nothing happens
    EXPECT_EQ(list.page, 0);

    ClickNext(list);
    EXPECT_EQ(list.page, 1);
    EXPECT_TRUE(list.prevPage->enabled);
    for (int i = 0; i < 5; ++i) ExpectRow(list.rows[i], "項目" + std::to_string(5 + i), true);

    ClickNext(list);
    // Page 2 starts at item 2 * 5 = 10, so only items 10 and 11 are left and three rows stay
    // blank.
    EXPECT_EQ(list.page, 2);
    ExpectRow(list.rows[0], "項目10", true);
    ExpectRow(list.rows[1], "項目11", true);
    for (int i = 2; i < 5; ++i) ExpectRow(list.rows[i], "-----", false);
    EXPECT_FALSE(list.nextPage->enabled);
    EXPECT_EQ(list.nextPage->textColour, 0x555555u);

    ClickNext(list);  // greyed on the last page
    EXPECT_EQ(list.page, 2);

    ClickPrev(list);
    EXPECT_EQ(list.page, 1);
    EXPECT_TRUE(list.nextPage->enabled);
    ExpectRow(list.rows[4], "項目9", true);
}

TEST_F(ListBoxTest, HoldingAPageButtonTurnsOnePage) {
    ListBox list = MakeList(12);
    Frame(list, 200, 20, false);
    // Twelve items have a page 2 as well, so a turn on each held frame would show up as a page
    // beyond 1.
    for (int i = 0; i < 5; ++i) Frame(list, 200, 20, true);
    EXPECT_EQ(list.page, 1);
}

TEST_F(ListBoxTest, ExactlyFullPagesHaveNoEmptyPageAfterThem) {
    ListBox list = MakeList(10);
    ClickNext(list);
    EXPECT_EQ(list.page, 1);
    EXPECT_FALSE(list.nextPage->enabled);
    // Page 1 holds items 5 to 9 and is the last, so a second click must not move on to a blank
    // page 2.
    ClickNext(list);
    EXPECT_EQ(list.page, 1);
}

TEST_F(ListBoxTest, ReportsTheItemIndexOfTheRowUnderTheMouse) {
    ListBox list = MakeList(12);
    EXPECT_EQ(Frame(list, 100, RowY(3), false), 3);
    EXPECT_EQ(list.lastState, 2);
    EXPECT_EQ(Frame(list, 100, RowY(3), true), 3);
    EXPECT_EQ(list.lastState, 3);
    // The button is still down from the frame before, so this is a hold and the state drops back
    // to 2.
    EXPECT_EQ(Frame(list, 100, RowY(3), true), 3);
    EXPECT_EQ(list.lastState, 2);

    // Item 0 and "nothing" both return 0; lastState tells them apart.
    EXPECT_EQ(Frame(list, 100, RowY(0), false), 0);
    EXPECT_EQ(list.lastState, 2);
    EXPECT_EQ(Frame(list, 400, 400, false), 0);
    EXPECT_EQ(list.lastState, 1);
    // The one-pixel gap between rows 1 and 2 belongs to no row.
    EXPECT_EQ(Frame(list, 100, 31 + 26 + 25, false), 0);
    EXPECT_EQ(list.lastState, 1);

    ClickNext(list);
    ClickNext(list);
    // The index is page * rows + row, here 2 * 5 + 1 = 11.
    EXPECT_EQ(Frame(list, 100, RowY(1), false), 11);
    EXPECT_EQ(list.lastState, 2);
    EXPECT_EQ(Frame(list, 100, RowY(2), false), 0);  // a "-----" row
    EXPECT_EQ(list.lastState, 1);
    Frame(list, 100, RowY(2), true);
    EXPECT_EQ(list.lastState, 1);
}

TEST_F(ListBoxTest, AGreyedItemKeepsItsTextButCannotBeHoveredOrClicked) {
    ListBox list = MakeList(12);
    list.itemEnabled[7] = false;
    // Writing itemEnabled directly does not touch the rows; RefreshLabels carries the flag over to
    // them.
    list.RefreshLabels();
    ClickNext(list);
    // Item 7 sits on page 1 in row 7 - 5 = 2.
    ExpectRow(list.rows[2], "項目7", false);
    ExpectRow(list.rows[3], "項目8", true);
    Frame(list, 100, RowY(2), false);
    EXPECT_EQ(list.lastState, 1);
    Frame(list, 100, RowY(2), true);
    EXPECT_EQ(list.lastState, 1);
    EXPECT_TRUE(AnyPixel(13, RowY(2) - 10, 208, RowY(2) + 10, 0x555555));

    list.itemEnabled[7] = true;
    list.RefreshLabels();
    // This frame has the button up, which ends the press held above; without it the next frame
    // would be a hold and not a click.
    Frame(list, 100, RowY(2), false);
    EXPECT_EQ(Frame(list, 100, RowY(2), true), 7);
    EXPECT_EQ(list.lastState, 3);
}

TEST_F(ListBoxTest, RowsAreDrawnOnePixelApart) {
    ListBox list = MakeList(12);
    Frame(list, 100, RowY(1), false);
    // Row 0 spans y 31..55 and x 11..210; row 1 starts at y 57.
    EXPECT_EQ(Pixel(11, 31), 0xFFFFFFu);
    EXPECT_EQ(Pixel(210, 55), 0xFFFFFFu);
    EXPECT_EQ(Pixel(13, 33), 0x000000u);
    EXPECT_EQ(Pixel(11, 56), kBackground);
    EXPECT_EQ(Pixel(10, 40), kBackground);
    EXPECT_EQ(Pixel(211, 40), kBackground);
    EXPECT_EQ(Pixel(11, 57), 0xFFFFFFu);
    EXPECT_EQ(Pixel(13, 59), 0x0000FFu);  // row 1 is under the mouse
    EXPECT_EQ(Pixel(11, 31 + 5 * 26), kBackground);  // nothing below the last row
    // The page buttons: "←" greyed at (10, 10), "→" white at (190, 10), 20 by 20.
    EXPECT_EQ(Pixel(10, 10), 0xFFFFFFu);
    EXPECT_EQ(Pixel(12, 12), 0x000000u);
    EXPECT_EQ(Pixel(209, 29), 0xFFFFFFu);
    EXPECT_EQ(Pixel(210, 29), kBackground);
}

TEST_F(ListBoxTest, SetPositionMovesEveryRow) {
    ListBox list(4, Items(2));
    list.SetPosition(450, 90);
    for (int i = 0; i < 4; ++i) {
        // Rows sit one pixel right of and below the list's own position.
        EXPECT_EQ(list.rows[i].x, 451);
        EXPECT_EQ(list.rows[i].y, 91 + i * 21);
    }
    list.rowHeight = 25;
    // Rebuilding keeps the position set earlier and applies the new height: row 3 moves to 91 + 78
    // = 169.
    list.RebuildRows();
    list.RefreshLabels();
    EXPECT_EQ(list.rows[3].y, 91 + 3 * 26);
    EXPECT_EQ(list.rows[3].height, 25);
    ExpectRow(list.rows[1], "項目1", true);
    ExpectRow(list.rows[2], "-----", false);
}

TEST_F(ListBoxTest, AddItemGrowsTheRowsOnlyWhenAsked) {
    ListBox fixed(2);
    for (int i = 0; i < 3; ++i) fixed.AddItem("固定" + std::to_string(i));
    EXPECT_EQ(fixed.rowsPerPage, 2);
    EXPECT_EQ(fixed.rows.size(), 2u);
    // The label is already there without a RefreshLabels call, since AddItem updates the rows
    // itself.
    ExpectRow(fixed.rows[1], "固定1", true);
    EXPECT_EQ(fixed.itemEnabled, std::vector<bool>(3, true));

    ListBox growing(1);
    for (int i = 0; i < 4; ++i) growing.AddItem("伸" + std::to_string(i), true);
    // The first item fills the row the list began with, and the other three each add one.
    EXPECT_EQ(growing.rowsPerPage, 4);
    ASSERT_EQ(growing.rows.size(), 4u);
    ExpectRow(growing.rows[3], "伸3", true);
    EXPECT_EQ(growing.rows[3].y, 1 + 3 * 21);
}

TEST_F(ListBoxTest, SetItemsReplacesItemsAndFlagsButKeepsThePage) {
    ListBox list = MakeList(12);
    // This flag must not outlive SetItems, which starts the new items all enabled.
    list.itemEnabled[0] = false;
    ClickNext(list);
    list.SetItems(5, Items(7));
    EXPECT_EQ(list.page, 1);
    EXPECT_EQ(list.itemEnabled, std::vector<bool>(7, true));
    // The kept page 1 now shows items 5 and 6 of the seven, and the remaining rows are blank.
    ExpectRow(list.rows[1], "項目6", true);
    ExpectRow(list.rows[2], "-----", false);

    // The one-argument form shows one row per item.
    list.SetItems({"甲", "乙", "丙"});
    EXPECT_EQ(list.rowsPerPage, 3);
    EXPECT_EQ(list.rows.size(), 3u);
    ListBox sized(Items(4));
    EXPECT_EQ(sized.rowsPerPage, 4);
    ExpectRow(sized.rows[3], "項目3", true);
}

TEST_F(ListBoxTest, AListWithoutRowsReportsNothing) {
    ListBox list(8);
    list.SetPosition(450, 90);
    list.SetItems({});  // the sortie's chosen list after the last unit is taken out
    EXPECT_EQ(list.rowsPerPage, 0);
    EXPECT_TRUE(list.rows.empty());
    // The point would lie in row 0, which began at (451, 91), had the eight original rows stayed.
    EXPECT_EQ(Frame(list, 460, 95, false), 0);
    EXPECT_EQ(list.lastState, 1);
}

TEST_F(ListBoxTest, PageButtonsAreIgnoredUnlessBothExist) {
    ListBox list(5, Items(12));
    list.CreateNextPageButton(190, 10, 20);
    Click(list, 200, 20);
    EXPECT_EQ(list.page, 0);
    // A lone button is not drawn either. The default rows end at x 100, so nothing else could
    // paint this area.
    EXPECT_TRUE(AllPixels(190, 10, 210, 30, kBackground));
}
