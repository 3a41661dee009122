#include "ui/WrappedText.h"

#include <algorithm>

#include "platform/text/Encoding.h"
#include "platform/Platform.h"

namespace {

int LineWidth(const std::string& line, int font) {
    return TextWidthWithFont(line.c_str(), TextColumns(line.c_str()), font);
}

bool IsLatin(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Japanese: a line ends after the character that brings it within one font
// size plus 10 pixels of the width.
std::vector<std::string> WrapCharacters(int width, int font, std::string_view text) {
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

// Latin text: whole words while the line stays kLatinMargin inside the
// width; a word longer than a whole line is cut where it reaches the limit.
std::vector<std::string> WrapWords(int width, int font, std::string_view text) {
    const int limit = width - kLatinMargin;
    std::vector<std::string> lines;
    std::string line;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;  // blanks at a break vanish
        if (i >= text.size()) break;
        size_t end = text.find(' ', i);
        if (end == std::string_view::npos) end = text.size();
        std::string word(text.substr(i, end - i));
        i = end;
        const std::string joined = line.empty() ? word : line + " " + word;
        if (LineWidth(joined, font) <= limit) {
            line = joined;
            continue;
        }
        if (!line.empty()) lines.push_back(std::move(line));
        line.clear();
        while (LineWidth(word, font) > limit && word.size() > 1) {
            size_t cut = 1;
            while (cut + 1 < word.size() && LineWidth(word.substr(0, cut + 1), font) <= limit) ++cut;
            lines.push_back(word.substr(0, cut));
            word.erase(0, cut);
        }
        line = std::move(word);
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

}  // namespace

std::vector<std::string> WrapText(int width, int font, std::string_view text) {
    return IsLatin(text) ? WrapWords(width, font, text) : WrapCharacters(width, font, text);
}

void DrawWrappedText(int x, int y, int width, int font, unsigned colour, std::string_view text) {
    const int lineHeight = QueryFontSize(font);
    int row = y;
    for (const std::string& line : WrapText(width, font, text)) {
        DrawTextWithFont(x + 5, row, line.c_str(), colour, font);
        row += lineHeight;
    }
}
