/*
 * Builds the translated tips for new players. The units named in the first tip come from the stock
 * of a freshly made game state, so the tip does not depend on what the player owns now.
 */
#include "screens/NewcomerTips.h"

#include "content/UnitTable.h"
#include "core/GameState.h"
#include "core/Translate.h"

const char* const kNewcomerTipsHeading = N_("はじめての方へ（ガイド）");

namespace {

// The names of the types a new game owns, "A" or "A と B" and so on.
std::string StartingUnits() {
    const GameState start = NewGameState();
    const std::vector<UnitType> rows = BuildUnitRows();
    std::vector<std::string> names;
    for (int t = 0; t < kUnitTypeCount; ++t) {
        if (start.unitStock[t] > 0) names.push_back(UnitName(rows[static_cast<size_t>(t)]));
    }
    std::string joined;
    for (size_t i = 0; i < names.size(); ++i) {
        // The last name gets its own joiner: with three names, i = 1 adds "、" and i = 2 adds "と",
        // giving "A、BとC".
        if (i > 0) joined += i + 1 == names.size() ? _("と") : _("、");
        joined += names[i];
    }
    return joined;
}

}  // namespace

std::vector<std::string> NewcomerTips() {
    return {
        FormatText(_("最初の昇級試験は、はじめから持っている%sだけで合格できます。"),
                   StartingUnits().c_str()),
        _("道が折り返す所では、2本の道にはさまれた地面に置くと、"
          "1機で両方の道の敵を撃てます。"),
        _("敵を倒すと資源が入ります。貯めずに、早めに置いたユニットの強化に使いましょう。"),
        _("攻撃速度は撃つ速さの目安です。大きいほど速く撃ちます（1秒の発数ではありません）。"),
        _("準備ができたら「次ウェーブへ」を押すと、最初の敵が来ます。"),
        _("ガイドは設定（F2）でオフにできます。"),
    };
}
