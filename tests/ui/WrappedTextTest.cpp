#include <algorithm>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "platform/text/Encoding.h"
#include "ui/TextPanel.h"
#include "ui/WrappedText.h"

namespace {

int Width(const std::string& s, int font) {
    return TextWidthWithFont(s.c_str(), TextColumns(s.c_str()), font);
}

// Byte offsets where a character starts.
std::vector<size_t> CharacterStarts(const std::string& text) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size(); i += CharacterAt(text, i).bytes) starts.push_back(i);
    return starts;
}

using WrappedTextTest = WidgetTest;

}  // namespace

TEST_F(WrappedTextTest, LinesEndAtTheFirstCharacterThatCrossesTheLimit) {
    const std::vector<std::string> texts = {
        "出撃させるユニットを選択して開始ボタンを押してください。",
        "Level 12 ユニット：攻撃力 345 / 防御 67、移動速度は速い。ABCDEFGHIJKLMNOPQRSTUVWXYZ",
        "ここでは試験を受けて防衛者としてのランクを上げることができます。",
        // Latin letters in a Japanese text follow the Japanese rule.
        "abcdefghijklmnopqrstuvwxyz abcdefghijklmnopqrstuvwxyz 0123456789。",
    };
    const int lineHeight = QueryFontSize(font);
    ASSERT_EQ(lineHeight, 14);
    for (const std::string& text : texts) {
        for (int width : {0, 20, 40, 41, 57, 100, 150, 250, 520, 2000}) {
            SCOPED_TRACE(testing::Message() << "width " << width << ": " << text);
            const std::vector<std::string> lines = WrapText(width, font, text);
            std::string joined;
            const std::vector<size_t> starts = CharacterStarts(text);
            for (size_t i = 0; i < lines.size(); ++i) {
                ASSERT_FALSE(lines[i].empty());
                // Each line begins on a character boundary: no character is split.
                EXPECT_TRUE(std::find(starts.begin(), starts.end(), joined.size()) != starts.end());
                joined += lines[i];
                const std::vector<size_t> own = CharacterStarts(lines[i]);
                const std::string withoutLast = lines[i].substr(0, own.back());
                // Every character but the last fits; a full line has crossed.
                if (!withoutLast.empty()) {
                    EXPECT_FALSE(width < Width(withoutLast, font) + lineHeight + 10);
                }
                if (i + 1 < lines.size()) {
                    EXPECT_TRUE(width < Width(lines[i], font) + lineHeight + 10);
                }
            }
            EXPECT_EQ(joined, text);
        }
    }
}

// Text of ASCII alone (the English texts) breaks at spaces: no word is cut,
// every line stays kLatinMargin inside the width, and the next word would
// not have fitted on the line before. Only a word wider than a line is cut.
TEST_F(WrappedTextTest, LatinTextBreaksAtSpacesAndStaysInside) {
    const std::vector<std::string> texts = {
        "Choose the units to send out and press Start.",
        "A long-range support unit. It excels at long-distance fire.",
        "Select a file   to save  the data to.",
        "one",
    };
    for (const std::string& text : texts) {
        for (int width : {150, 160, 250, 540, 2000}) {
            SCOPED_TRACE(testing::Message() << "width " << width << ": " << text);
            const std::vector<std::string> lines = WrapText(width, font, text);
            std::string joined;
            for (size_t i = 0; i < lines.size(); ++i) {
                ASSERT_FALSE(lines[i].empty());
                EXPECT_NE(lines[i].front(), ' ');
                EXPECT_NE(lines[i].back(), ' ');
                EXPECT_LE(Width(lines[i], font), width - kLatinMargin);
                if (i + 1 < lines.size()) {
                    const std::string next = lines[i + 1].substr(0, lines[i + 1].find(' '));
                    EXPECT_GT(Width(lines[i] + " " + next, font), width - kLatinMargin);
                }
                joined += (i ? " " : "") + lines[i];
            }
            // The words, in order, each whole.
            std::string words;
            for (size_t i = 0; i < text.size(); ++i) {
                if (text[i] != ' ' || (!words.empty() && words.back() != ' ')) words += text[i];
            }
            EXPECT_EQ(joined, words);
        }
    }
    // A word wider than the line is cut into pieces that fit.
    const std::vector<std::string> cut = WrapText(60, font, "Brahmaputra Brahmaputra");
    ASSERT_GE(cut.size(), 3u);
    for (const std::string& line : cut) EXPECT_LE(Width(line, font), 60 - kLatinMargin);
}

TEST_F(WrappedTextTest, MultiByteCharactersAreNeverSplit) {
    const std::string text = "依頼紹介所へ行く依頼紹介所へ行く依頼紹介所へ行く";  // 3 bytes each
    for (int width = 0; width < 200; width += 7) {
        for (const std::string& line : WrapText(width, font, text)) {
            EXPECT_EQ(line.size() % 3, 0u) << width;
            EXPECT_EQ(static_cast<unsigned char>(line[0]) & 0xC0, 0xC0) << width;  // a lead byte
        }
    }
    // So narrow that every character is a line of its own: still whole characters.
    const std::vector<std::string> lines = WrapText(0, font, "あいう");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "い");
}

TEST_F(WrappedTextTest, WideEnoughTextStaysOnOneLineAndEmptyTextHasNone) {
    EXPECT_EQ(WrapText(2000, font, "ようこそ"), std::vector<std::string>{"ようこそ"});
    EXPECT_TRUE(WrapText(100, font, "").empty());
}

TEST_F(WrappedTextTest, ACharacterCutOffAtTheEndStaysAlone) {
    const std::string text = std::string("ab") + "\xE3\x81";  // the first two bytes of "あ"
    const std::vector<std::string> lines = WrapText(2000, font, text);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], text);
    DrawWrappedText(0, 0, 2000, font, 0xFFFFFF, text);  // must not read past the end
}

TEST_F(WrappedTextTest, DrawsFromFivePixelsInOneFontSizePerLine) {
    const std::string text = "出撃させるユニットを選択して開始ボタンを押してください。";
    const int x = 100, y = 100, width = 120;
    const size_t lineCount = WrapText(width, font, text).size();
    ASSERT_GE(lineCount, 3u);
    DrawWrappedText(x, y, width, font, 0xFFFF00, text);
    // The outline may reach one pixel above the line box.
    EXPECT_TRUE(AllPixels(0, 0, kScreenWidth, y - 1, kBackground));
    EXPECT_TRUE(AllPixels(0, y, x + 5, kScreenHeight, kBackground));
    EXPECT_TRUE(AnyPixel(x + 5, y, x + width, y + 14, 0xFFFF00));
    for (size_t i = 0; i < lineCount; ++i) {
        const int top = y + int(i) * 14;
        EXPECT_TRUE(AnyPixelOtherThan(x + 5, top, x + width, top + 14, kBackground)) << i;
    }
    EXPECT_TRUE(AllPixels(0, y + int(lineCount) * 14 + 2, kScreenWidth, kScreenHeight, kBackground));
}

TEST_F(WrappedTextTest, TextPanelHasAOnePixelWhiteFrameAndTextInsetByTen) {
    const int x = 190, y = 10, w = 260, h = 50;
    DrawTextPanel(x, y, w, h, "希望する昇級試験を選んでください。", font);
    EXPECT_EQ(Pixel(x, y), 0xFFFFFFu);
    EXPECT_EQ(Pixel(x + w - 1, y + h - 1), 0xFFFFFFu);
    EXPECT_EQ(Pixel(x + 1, y + 1), 0x000000u);
    EXPECT_EQ(Pixel(x + w - 2, y + h - 2), 0x000000u);
    EXPECT_EQ(Pixel(x + w, y + h), kBackground);
    EXPECT_EQ(Pixel(x - 1, y), kBackground);
    // The wrapped text starts at (x + 10, y + 5).
    EXPECT_TRUE(AllPixels(x + 1, y + 1, x + 10, y + h - 1, 0x000000));
    EXPECT_TRUE(AllPixels(x + 1, y + 1, x + w - 1, y + 5, 0x000000));
    EXPECT_TRUE(AnyPixelOtherThan(x + 10, y + 5, x + w - 1, y + 19, 0x000000));
}

TEST_F(WrappedTextTest, CaptionBoxIsFixedAndCentresItsText) {
    const std::string caption = "出撃ユニット";
    DrawCaptionBox(caption, font);
    EXPECT_EQ(Pixel(470, 60), 0xFFFFFFu);
    EXPECT_EQ(Pixel(589, 87), 0xFFFFFFu);
    EXPECT_EQ(Pixel(471, 61), 0x000000u);
    EXPECT_EQ(Pixel(588, 86), 0x000000u);
    EXPECT_EQ(Pixel(590, 88), kBackground);
    EXPECT_EQ(Pixel(469, 60), kBackground);
    const int left = 470 + (120 - Width(caption, font)) / 2;
    EXPECT_TRUE(AllPixels(471, 61, left, 87, 0x000000));
    EXPECT_TRUE(AllPixels(471, 61, 589, 63, 0x000000));
    EXPECT_TRUE(AnyPixelOtherThan(left, 63, 589, 87, 0x000000));
}
