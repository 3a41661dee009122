// UTF-8 characters and the CP932 codes the text code takes glyphs and widths
// from (the table generated from glibc's CP932 at build time).
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/text/Encoding.h"
#include "platform/Platform.h"
#include "tests/support/Files.h"

namespace {

// The single character of `text`.
TextCharacter Only(const std::string& text) {
    const TextCharacter c = CharacterAt(text, 0);
    EXPECT_EQ(c.bytes, text.size()) << text;
    return c;
}

void ExpectCharacter(const std::string& text, uint32_t unicode, uint32_t cp932, int columns) {
    SCOPED_TRACE(text);
    const TextCharacter c = Only(text);
    EXPECT_EQ(c.unicode, unicode);
    EXPECT_EQ(c.cp932, cp932);
    EXPECT_EQ(c.columns, columns);
    EXPECT_EQ(Cp932Code(unicode), cp932);
}

TEST(EncodingTest, AsciiIsItselfAndHalfWidth) {
    ExpectCharacter("A", 0x41, 0x41, 1);
    ExpectCharacter(" ", 0x20, 0x20, 1);
    ExpectCharacter("\\", 0x5C, 0x5C, 1);
    ExpectCharacter("~", 0x7E, 0x7E, 1);
    EXPECT_EQ(TextColumns("Karsolde ver1.02 "), 17);
}

TEST(EncodingTest, HalfWidthKatakanaIsOneByteAndHalfWidth) {
    ExpectCharacter("ｱ", 0xFF71, 0xB1, 1);
    ExpectCharacter("ﾝ", 0xFF9D, 0xDD, 1);
    ExpectCharacter("｡", 0xFF61, 0xA1, 1);
    ExpectCharacter("ﾟ", 0xFF9F, 0xDF, 1);
    EXPECT_EQ(TextColumns("ｶﾞｲﾄﾞ"), 5);  // three bytes each in UTF-8
}

TEST(EncodingTest, KanjiAndKanaAreTwoBytesAndFullWidth) {
    ExpectCharacter("あ", 0x3042, 0x82A0, 2);
    ExpectCharacter("ソ", 0x30BD, 0x835C, 2);  // a trail byte that is '\' in ASCII
    ExpectCharacter("表", 0x8868, 0x955C, 2);
    ExpectCharacter("防", 0x9632, 0x9668, 2);
    ExpectCharacter("改", 0x6539, 0x89FC, 2);
    EXPECT_EQ(TextColumns("依頼紹介所"), 10);
    EXPECT_EQ(TextColumns("ランク:9"), 8);
}

TEST(EncodingTest, FullWidthSymbolsFollowTheWindowsTable) {
    // The Roman numerals of the unit grades are NEC's row 13.
    ExpectCharacter("Ⅱ", 0x2161, 0x8755, 2);
    ExpectCharacter("Ⅲ", 0x2162, 0x8756, 2);
    ExpectCharacter("Ⅳ", 0x2163, 0x8757, 2);
    ExpectCharacter("①", 0x2460, 0x8740, 2);
    ExpectCharacter("～", 0xFF5E, 0x8160, 2);
    ExpectCharacter("－", 0xFF0D, 0x817C, 2);
    ExpectCharacter("￣", 0xFFE3, 0x8150, 2);
    ExpectCharacter("　", 0x3000, 0x8140, 2);
    // glibc picks the IBM extension's code where CP932 has two (as g++ did).
    ExpectCharacter("ⅰ", 0x2170, 0xFA40, 2);
    // The font's name, as the game names it.
    const std::string face = "ＭＳ 明朝";
    const uint32_t codes[] = {0x826C, 0x8272, 0x20, 0x96BE, 0x92A9};
    size_t at = 0;
    for (uint32_t code : codes) {
        const TextCharacter c = CharacterAt(face, at);
        EXPECT_EQ(c.cp932, code) << at;
        at += c.bytes;
    }
    EXPECT_EQ(at, face.size());
    EXPECT_EQ(TextColumns(face.c_str()), 9);
}

TEST(EncodingTest, CharactersCp932LacksAreFullWidthWithoutACode) {
    ExpectCharacter("😀", 0x1F600, 0, 2);
    ExpectCharacter("é", 0xE9, 0, 2);
    ExpectCharacter("한", 0xD55C, 0, 2);
    EXPECT_EQ(Cp932Code(0x110000), 0u);
}

TEST(EncodingTest, BytesThatStartNoCharacterAreQuestionMarks) {
    const char* broken[] = {
        "\xFF",          // never in UTF-8
        "\x82",          // a continuation byte alone
        "\xC0",          // the lead of an overlong form
        "\xED",          // the lead of a surrogate ("\xED\xA0\x80")
        "\xF5",          // beyond U+10FFFF
    };
    for (const char* text : broken) ExpectCharacter(text, '?', '?', 1);
    // A character cut off, or not continued, is one byte at a time.
    const std::string cut = "a\xE3\x81";
    EXPECT_EQ(CharacterAt(cut, 1).bytes, 1u);
    EXPECT_EQ(CharacterAt(cut, 1).unicode, uint32_t('?'));
    EXPECT_EQ(CharacterAt(std::string("\xE3" "ab"), 0).bytes, 1u);
    EXPECT_EQ(CharacterAt(std::string("\xED\xA0\x80"), 0).bytes, 1u);
    EXPECT_EQ(CharacterAt(std::string("\xC0\xAF"), 0).bytes, 1u);
    EXPECT_EQ(TextColumns("a\xE3\x81"), 3);
}

// The string literals of C++ source text, as written between the quotes.
std::vector<std::string> StringLiterals(const std::string& code) {
    std::vector<std::string> found;
    size_t i = 0;
    while (i < code.size()) {
        if (code.compare(i, 2, "//") == 0) {
            i = code.find('\n', i);
        } else if (code.compare(i, 2, "/*") == 0) {
            i = code.find("*/", i + 2);
            if (i != std::string::npos) i += 2;
        } else if (code[i] == '"' ||
                   (code[i] == '\'' && (i == 0 || !std::isalnum(static_cast<unsigned char>(code[i - 1]))))) {
            const char quote = code[i];
            std::string literal;
            for (++i; i < code.size() && code[i] != quote; ++i) {
                if (code[i] == '\\') literal += code[i++];
                if (i < code.size()) literal += code[i];
            }
            if (quote == '"') found.push_back(literal);
            ++i;
        } else {
            ++i;
        }
        if (i == std::string::npos) break;
    }
    return found;
}

// Every character of every string literal in the game's code has a CP932
// code, so it has the glyph and the width it was drawn with as Shift-JIS.
TEST(EncodingTest, EveryCharacterTheGameDrawsHasACode) {
    namespace fs = std::filesystem;
    int nonAscii = 0;
    for (const char* folder : {"platform", "ui", "core", "content", "battle", "screens", "shell"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(KARSOLDE_SOURCE_DIR) / folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h") continue;
            for (const std::string& literal : StringLiterals(testsupport::ReadFile(entry.path()))) {
                for (size_t at = 0; at < literal.size();) {
                    const TextCharacter c = CharacterAt(literal, at);
                    if (static_cast<unsigned char>(literal[at]) >= 0x80) {
                        ++nonAscii;
                        EXPECT_NE(c.unicode, uint32_t('?')) << entry.path() << ": not UTF-8: " << literal;
                        EXPECT_NE(c.cp932, 0u) << entry.path() << ": U+" << std::hex << c.unicode
                                               << " has no CP932 code: " << literal;
                    }
                    at += c.bytes;
                }
            }
        }
    }
    EXPECT_GT(nonAscii, 1500);  // the game's text was found
}

}  // namespace

TEST(EncodingTest, ACutFallsBetweenCharacters) {
    const std::string text = "aあb";  // 'a', three bytes of あ, 'b'
    struct Case {
        size_t bytes, cut;
    };
    for (const Case c : {Case{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 4}, {5, 5}, {99, 5}})
        EXPECT_EQ(CharacterCut(text, c.bytes), c.cut) << c.bytes;
    EXPECT_EQ(CharacterCut("\x81\x81", 1), 0u) << "continuation bytes alone are cut away";
}
