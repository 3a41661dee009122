#include "town/RankMoneyBox.h"

#include "platform/Platform.h"
#include "shell/Constants.h"

void DrawRankMoneyBox(const GameState& state, int font) {
    DrawRectangle(470, 10, 610, 80, 0xFFFFFF, 1);
    DrawRectangle(471, 11, 609, 79, 0x000000, 1);
    DrawTextWithFont(475, 15, "ランク:", 0xFFFFFF, font);
    const bool known = state.rank >= 0 && state.rank <= 10;
    DrawTextWithFont(475, 27, known ? kRankNames[state.rank] : "", 0xFFFFFF, font);
    DrawFormattedTextWithFont(475, 48, 0xFFFFFF, font, "所持金:%d G", state.money);
}
