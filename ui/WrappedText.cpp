#include "ui/WrappedText.h"

#include "platform/Encoding.h"
#include "platform/Platform.h"

namespace {

int LineWidth(const std::string& line, int font) {
    return TextWidthWithFont(line.c_str(), static_cast<int>(line.size()), font);
}

}  // namespace

std::vector<std::string> WrapText(int width, int font, std::string_view text) {
    const int lineHeight = QueryFontSize(font);
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        line += text[i];
        // A lead byte cut off at the very end of the text stays alone rather
        // than pulling in a byte that is not there.
        if (IsShiftJisLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) {
            line += text[++i];
        }
        // The character that crosses the limit stays on the line it ends.
        if (width < LineWidth(line, font) + lineHeight + 10) {
            lines.push_back(std::move(line));
            line.clear();
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

void DrawWrappedText(int x, int y, int width, int font, unsigned colour, std::string_view text) {
    const int lineHeight = QueryFontSize(font);
    int row = y;
    for (const std::string& line : WrapText(width, font, text)) {
        DrawTextWithFont(x + 5, row, line.c_str(), colour, font);
        row += lineHeight;
    }
}
