/*
 * Maps a flat item list onto a fixed set of row buttons, one page at a time. Changing the row
 * count or row size builds new buttons without the old labels, so RefreshLabels has to follow
 * RebuildRows. RefreshLabels copies the current page's texts and enabled flags into the rows, then
 * sets the page buttons. Update turns the page before it polls the rows, so a click shows the new
 * page in the same frame.
 */
#include "ui/ListBox.h"

#include <utility>

namespace {

const char* const kEmptyRowLabel = "-----";

void SetButtonEnabled(Button& button, bool enabled) {
    button.enabled = enabled;
    button.textColour = enabled ? kLabelColour : kGreyedLabelColour;
}

}  // namespace

ListBox::ListBox(int rowsPerPage) : rowsPerPage(rowsPerPage) {
    RebuildRows();
    RefreshLabels();
}

ListBox::ListBox(std::vector<std::string> items) {
    SetItems(std::move(items));
}

ListBox::ListBox(int rowsPerPage, std::vector<std::string> items) {
    SetItems(rowsPerPage, std::move(items));
}

void ListBox::AddItem(std::string text, bool growRows) {
    items.push_back(std::move(text));
    itemEnabled.push_back(true);
    // Grows by at most one row per call: with 3 rows, a fifth item gives 4 rows, not 5.
    if (growRows && rowsPerPage < static_cast<int>(items.size())) {
        ++rowsPerPage;
        RebuildRows();
    }
    RefreshLabels();
}

void ListBox::SetItems(std::vector<std::string> newItems) {
    // Counted before the move: within one call the argument order is unspecified, and size() could
    // read an emptied vector.
    const int count = static_cast<int>(newItems.size());
    SetItems(count, std::move(newItems));
}

void ListBox::SetItems(int newRowsPerPage, std::vector<std::string> newItems) {
    rowsPerPage = newRowsPerPage;
    items = std::move(newItems);
    itemEnabled.assign(items.size(), true);
    RebuildRows();
    RefreshLabels();
}

void ListBox::SetPosition(int newX, int newY) {
    x = newX;
    y = newY;
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].x = x + 1;
        rows[i].y = y + 1 + static_cast<int>(i) * (rowHeight + 1);
    }
}

void ListBox::Place(const ListPlace& place) {
    x = place.x;
    y = place.y;
    rowWidth = place.rowWidth;
    rowHeight = place.rowHeight;
    RebuildRows();
    RefreshLabels();
}

void ListBox::RebuildRows() {
    rows.clear();
    for (int i = 0; i < rowsPerPage; ++i) {
        rows.emplace_back(x + 1, y + 1 + i * (rowHeight + 1), rowWidth, rowHeight);
    }
}

void ListBox::RefreshLabels() {
    for (size_t i = 0; i < rows.size(); ++i) {
        Button& row = rows[i];
        // Counting from 0, row 1 on page 2 of a 5-row list shows item 1 + 2 * 5 = 11.
        const size_t item = i + static_cast<size_t>(page) * static_cast<size_t>(rowsPerPage);
        if (item < items.size()) {
            row.label = items[item];
            // An item with no flag, because itemEnabled is shorter than items, counts as disabled.
            SetButtonEnabled(row, item < itemEnabled.size() && itemEnabled[item]);
        } else {
            row.label = kEmptyRowLabel;
            SetButtonEnabled(row, false);
        }
    }
    RefreshPageButtons();
}

bool ListBox::HasNextPage() const {
    // With 10 items and 5 rows, page 1 gives 10 < 10, so a full last page leads to no empty one.
    return static_cast<long long>(page + 1) * rowsPerPage < static_cast<long long>(items.size());
}

void ListBox::RefreshPageButtons() {
    if (prevPage) SetButtonEnabled(*prevPage, page > 0);
    if (nextPage) {
        SetButtonEnabled(*nextPage, HasNextPage());
    }
}

void ListBox::CreatePrevPageButton(int bx, int by, int bwidth) {
    prevPage.emplace(bx, by, bwidth, 20, "←");
    RefreshPageButtons();
}

void ListBox::CreateNextPageButton(int bx, int by, int bwidth) {
    nextPage.emplace(bx, by, bwidth, 20, "→");
    RefreshPageButtons();
}

int ListBox::Update(int font) {
    // Paging needs both buttons; with one alone, neither is drawn or polled.
    if (prevPage && nextPage) {
        if (prevPage->Update(font) == kButtonClicked && page > 0) {
            --page;
            RefreshLabels();
        }
        RefreshPageButtons();
        if (nextPage->Update(font) == kButtonClicked && HasNextPage()) {
            ++page;
            RefreshLabels();
        }
        RefreshPageButtons();
    }
    if (rowsPerPage <= 0) {
        lastState = kButtonIdle;
        return 0;
    }
    int result = 0;
    int stateNow = kButtonIdle;
    for (size_t i = 0; i < rows.size(); ++i) {
        // The loop goes on after a hit, since Update also draws the row.
        const int rowState = rows[i].Update(font);
        if (rowState == kButtonHover || rowState == kButtonClicked) {
            result = static_cast<int>(i) + page * rowsPerPage;
            stateNow = rowState;
        }
    }
    lastState = stateNow;
    return result;
}
