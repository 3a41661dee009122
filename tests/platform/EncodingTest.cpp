// CP932 <-> UTF-8. Narrow literals in this file are CP932 bytes
// (-fexec-charset=CP932); u8 literals stay UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "platform/Encoding.h"

namespace {

std::string Utf8(const char8_t* s) { return std::string(reinterpret_cast<const char*>(s)); }

TEST(EncodingTest, RomanNumeralThreeUsesTheWindowsTable) {
    EXPECT_EQ(std::string("Ⅲ"), "\x87\x56");
    EXPECT_EQ(Cp932ToUtf8("\x87\x56"), Utf8(u8"Ⅲ"));
    EXPECT_EQ(Utf8ToCp932(Utf8(u8"Ⅲ")), "\x87\x56");
}

TEST(EncodingTest, TrailByteBackslashSurvives) {
    EXPECT_EQ(std::string("ソ"), "\x83\x5C");
    EXPECT_EQ(Cp932ToUtf8("\x83\x5C"), Utf8(u8"ソ"));
    EXPECT_EQ(Utf8ToCp932(Utf8(u8"ソ")), "\x83\x5C");
    EXPECT_EQ(Cp932ToUtf8("表"), Utf8(u8"表"));
}

TEST(EncodingTest, RoundTripsGameText) {
    const char* texts[] = {"依頼金%dGを得ました", "データがありません", "ランク:", "ＭＳ 明朝",
                           "～－①", "abc 123", ""};
    for (const char* t : texts) {
        EXPECT_EQ(Utf8ToCp932(Cp932ToUtf8(t)), t);
    }
    EXPECT_EQ(Cp932ToUtf8("Karsolde ver1.02 "), "Karsolde ver1.02 ");
    EXPECT_EQ(Cp932ToUtf8("ランク:"), Utf8(u8"ランク:"));
}

TEST(EncodingTest, InvalidBytesBecomeQuestionMarks) {
    EXPECT_EQ(Cp932ToUtf8("a\xFF" "b"), "a?b");
    EXPECT_EQ(Cp932ToUtf8("a\x82"), "a?");  // a lead byte cut off at the end
    EXPECT_EQ(Cp932ToUtf8(std::string_view("\x82\x00z", 3)).substr(0, 1), "?");
    EXPECT_EQ(Utf8ToCp932("a\xC3"), "a?");        // truncated UTF-8
    EXPECT_EQ(Utf8ToCp932("x\xFFy"), "x?y");      // not UTF-8 at all
    EXPECT_EQ(Utf8ToCp932("a\xF0\x9F\x98\x80" "b"), "a?b");  // U+1F600 has no CP932 code
}

}  // namespace
