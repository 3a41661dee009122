/*
 * Draws the rank and money box with its left edge at x, as a white rectangle with a black one
 * inset by a pixel to leave a border.
 */
#include "town/RankMoneyBox.h"

#include "platform/Platform.h"
#include "core/Constants.h"

void DrawRankMoneyBox(const GameState& state, int font, int x) {
    DrawRectangle(x, 10, x + 140, 80, 0xFFFFFF, 1);
    DrawRectangle(x + 1, 11, x + 139, 79, 0x000000, 1);
    DrawTextWithFont(x + 5, 15, "ランク:", 0xFFFFFF, font);
    // A rank outside 0 to 10 shows a blank name and never indexes kRankNames.
    const bool known = state.rank >= 0 && state.rank <= 10;
    DrawTextWithFont(x + 5, 27, known ? kRankNames[state.rank] : "", 0xFFFFFF, font);
    DrawFormattedTextWithFont(x + 5, 48, 0xFFFFFF, font, "所持金:%d G", state.money);
}
