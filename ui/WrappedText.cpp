#include "ui/WrappedText.h"

#include "platform/Encoding.h"
#include "platform/Platform.h"

namespace {

int LineWidth(const std::string& line, int font) {
    return TextWidthWithFont(line.c_str(), TextColumns(line.c_str()), font);
}

}  // namespace

std::vector<std::string> WrapText(int width, int font, std::string_view text) {
    const int lineHeight = QueryFontSize(font);
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size();) {
        // A whole character; a sequence cut off at the very end of the text
        // is a byte at a time rather than pulling in bytes that are not there.
        const size_t bytes = CharacterAt(text, i).bytes;
        line.append(text.substr(i, bytes));
        i += bytes;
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
