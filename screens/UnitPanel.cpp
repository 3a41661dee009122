/*
 * Draws the information box of one unit type: portrait, figures, owned count and description, from
 * the unit table and a count given by the caller. The figures are built as text first and then
 * laid out line by line, so the count moves with their number.
 */
#include "screens/UnitPanel.h"

#include "platform/Platform.h"
#include "core/Translate.h"
#include "ui/Colours.h"
#include "ui/WrappedText.h"

std::vector<std::string> UnitPanelFigures(const UnitType& unit) {
    std::vector<std::string> lines;
    lines.push_back(FormatText(_("攻撃力 %d"), AttackAt(unit, unit.level)));
    lines.push_back(FormatText(_("攻撃射程 %d"), RangeAt(unit, unit.level)));
    lines.push_back(FormatText(_("攻撃速度 %3.1f"), AttackSpeed(unit)));
    // Units without link power get no such line, so the result has four or five entries.
    const int link = LinkPowerAt(unit, unit.level);
    if (link > 0) lines.push_back(FormatText(_("連携力 %d"), link));
    lines.push_back(FormatText(_("製造コスト %d"), unit.productionCost));
    return lines;
}

void DrawUnitPanel(const UnitTable& table, int portraitSheet, int x, int y, int typeIndex, int count,
                   int font) {
    // An index outside the table draws nothing, not even the frame.
    if (typeIndex < 0 || typeIndex >= static_cast<int>(table.rows.size())) return;
    const UnitType& unit = table.rows[typeIndex];

    DrawRectangle(x, y, x + kUnitPanelWidth, y + kUnitPanelHeight, kWhite, 1);
    DrawRectangle(x + 1, y + 1, x + kUnitPanelWidth - 1, y + kUnitPanelHeight - 1, 0x050505, 1);
    DrawPortrait(table, portraitSheet, typeIndex, x + 5, y + 5);

    const int lineHeight = QueryFontSize(font);
    const std::vector<std::string> figures = UnitPanelFigures(unit);
    int line = 0;
    // line ends up as the number of figures. With four figures and a font size of 12 they sit at y
    // + 15 to y + 51, and the count lands at y + 75.
    for (const std::string& text : figures) {
        DrawTextWithFont(x + 140, y + 15 + line * lineHeight, text.c_str(), kWhite, font);
        ++line;
    }
    // The owned count sits two lines below the last figure.
    line += 1;
    const unsigned ownedColour = count == 0 ? kRed : 0x3333AA;
    DrawTextWithFont(x + 140, y + 15 + line * lineHeight, FormatText(_("%d 機所持"), count).c_str(),
                     ownedColour, font);

    // Starts at a fixed height, whatever the number of figures above.
    DrawWrappedText(x, y + 185, kUnitPanelWidth, font, kWhite, _(unit.playerText));
}
