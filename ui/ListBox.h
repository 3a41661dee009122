// A paged list of text items shown as a column of button rows, a fixed number
// of rows per page, with optional "←" and "→" page buttons. Greyed items keep
// their text but cannot be hovered or clicked; rows past the end show "-----".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/Button.h"
#include "ui/ScreenRect.h"

// Where a list stands: its top-left corner and the size of its rows.
struct ListPlace {
    int x = 0;
    int y = 0;
    int rowWidth = 100;
    int rowHeight = 20;
};

// The middle of row `row` (0 at the top of the page), where a player presses it.
constexpr ScreenPoint RowMiddle(const ListPlace& place, int row) {
    return {place.x + 1 + place.rowWidth / 2,
            place.y + 1 + row * (place.rowHeight + 1) + place.rowHeight / 2};
}

// A page button: 20 high, at (x, y), w wide.
constexpr ScreenRect PageButton(int x, int y, int w) { return {x, y, w, 20}; }

class ListBox {
public:
    explicit ListBox(int rowsPerPage);
    explicit ListBox(std::vector<std::string> items);  // one row per item
    ListBox(int rowsPerPage, std::vector<std::string> items);

    // Appends an enabled item; with growRows the row count follows the item
    // count.
    void AddItem(std::string text, bool growRows = false);
    // Replace all items (every one enabled); the first form shows one row per
    // item. The page stays as it is.
    void SetItems(std::vector<std::string> newItems);
    void SetItems(int newRowsPerPage, std::vector<std::string> newItems);
    // Moves the list and every row.
    void SetPosition(int newX, int newY);
    // Moves the list and sizes its rows; the rows are built anew.
    void Place(const ListPlace& place);
    // Callers that change rowWidth, rowHeight or itemEnabled directly call
    // these afterwards.
    void RebuildRows();
    void RefreshLabels();
    // The page buttons, 20 high; screens place them just above the list.
    void CreatePrevPageButton(int bx, int by, int bwidth);
    void CreateNextPageButton(int bx, int by, int bwidth);
    void CreatePrevPageButton(const ScreenRect& rect) { CreatePrevPageButton(rect.x, rect.y, rect.w); }
    void CreateNextPageButton(const ScreenRect& rect) { CreateNextPageButton(rect.x, rect.y, rect.w); }

    // Draws the page buttons and rows and polls the mouse. Returns the item
    // index under the mouse or clicked; look at lastState first (0 is both
    // "nothing" and item 0).
    int Update(int font);

    std::vector<std::string> items;
    std::vector<bool> itemEnabled;  // matched to items by index
    std::vector<Button> rows;       // rowsPerPage of them
    int rowsPerPage = 0;
    int page = 0;
    int x = 0, y = 0;
    int rowWidth = 100, rowHeight = 20;
    std::optional<Button> prevPage, nextPage;
    int lastState = kButtonIdle;  // 1 nothing, 2 mouse over a row, 3 row clicked

private:
    bool HasNextPage() const;  // items past the current page
    void RefreshPageButtons();
};
