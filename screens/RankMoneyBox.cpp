/*
 * Draws the box afresh from the given state, so a caller shows new values by calling it again.
 */
#include "screens/RankMoneyBox.h"

#include "platform/Platform.h"
#include "core/Constants.h"
#include "core/Translate.h"
#include "ui/Colours.h"

void DrawRankMoneyBox(const GameState& state, int font, int x) {
    DrawRectangle(x, 10, x + 140, 80, kWhite, 1);
    DrawRectangle(x + 1, 11, x + 139, 79, kBlack, 1);
    DrawTextWithFont(x + 5, 15, _("ランク:"), kWhite, font);
    // Ranks 0 to 10 index kRankNames; another value leaves the line blank.
    const bool known = state.rank >= 0 && state.rank <= 10;
    DrawTextWithFont(x + 5, 27, known ? _(kRankNames[state.rank]) : "", kWhite, font);
    DrawFormattedTextWithFont(x + 5, 48, kWhite, font, _("所持金:%d G"), state.money);
}
