// The .mo reader: a catalogue made by msgfmt reads back its translations in
// either byte order, and a damaged, truncated or foreign file gives none and
// says why, without reading outside its bytes (the tests run under ASan in
// the sanitizer build).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/MoCatalogue.h"

namespace {

// A little-endian .mo of `pairs` (sorted by original), as msgfmt lays it out:
// header, originals table, translations table, then the strings.
std::string MakeMo(const std::vector<std::pair<std::string, std::string>>& pairs, bool bigEndian) {
    auto word = [bigEndian](std::string& out, uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            const int shift = bigEndian ? 8 * (3 - i) : 8 * i;
            out += static_cast<char>((v >> shift) & 0xFF);
        }
    };
    const uint32_t n = static_cast<uint32_t>(pairs.size());
    const uint32_t originals = 28, translations = originals + 8 * n;
    uint32_t at = translations + 8 * n;
    std::string head, strings;
    word(head, 0x950412de);
    word(head, 0);
    word(head, n);
    word(head, originals);
    word(head, translations);
    word(head, 0);
    word(head, 0);
    std::string origTable, transTable;
    for (const auto& [original, translation] : pairs) {
        word(origTable, static_cast<uint32_t>(original.size()));
        word(origTable, at);
        strings += original + '\0';
        at += static_cast<uint32_t>(original.size()) + 1;
    }
    for (const auto& [original, translation] : pairs) {
        word(transTable, static_cast<uint32_t>(translation.size()));
        word(transTable, at);
        strings += translation + '\0';
        at += static_cast<uint32_t>(translation.size()) + 1;
    }
    return head + origTable + transTable + strings;
}

const std::vector<std::pair<std::string, std::string>> kPairs = {
    {"", "Content-Type: text/plain; charset=UTF-8\n"},
    {"戻る", "Back"},
    {"攻撃力 %d", "Attack %d"},
    {"未訳", ""},  // an empty translation is no translation
};

TEST(MoCatalogue, ReadsTranslationsInEitherByteOrder) {
    for (bool big : {false, true}) {
        MoCatalogue catalogue;
        std::string error;
        ASSERT_TRUE(catalogue.Read(MakeMo(kPairs, big), error)) << error;
        ASSERT_NE(catalogue.Find("戻る"), nullptr);
        EXPECT_STREQ(catalogue.Find("戻る"), "Back");
        EXPECT_STREQ(catalogue.Find("攻撃力 %d"), "Attack %d");
        EXPECT_EQ(catalogue.Find(""), nullptr);  // the header is not a text
        EXPECT_EQ(catalogue.Find("未訳"), nullptr);
        EXPECT_EQ(catalogue.Find("ない"), nullptr);
        EXPECT_EQ(catalogue.Size(), 2u);
    }
}

// Every cut of a sound file, and every byte of its header and tables set to
// 0xFF, is either read or refused with a reason: never a crash or a read
// past the end.
TEST(MoCatalogue, DamagedAndTruncatedFilesAreRefusedSafely) {
    const std::string good = MakeMo(kPairs, false);
    for (size_t cut = 0; cut < good.size(); ++cut) {
        MoCatalogue catalogue;
        std::string error;
        EXPECT_FALSE(catalogue.Read(good.substr(0, cut), error)) << cut;
        EXPECT_FALSE(error.empty()) << cut;
        EXPECT_EQ(catalogue.Size(), 0u) << cut;
    }
    const size_t tablesEnd = 28 + 16 * kPairs.size();
    for (size_t at = 0; at < tablesEnd; ++at) {
        std::string damaged = good;
        damaged[at] = static_cast<char>(0xFF);
        MoCatalogue catalogue;
        std::string error;
        if (!catalogue.Read(damaged, error)) {
            EXPECT_FALSE(error.empty()) << at;
            EXPECT_EQ(catalogue.Size(), 0u) << at;
        }
    }
    for (const std::string& foreign : {std::string(), std::string("hello, world"),
                                       std::string(64, '\0'), std::string(64, '\xFF')}) {
        MoCatalogue catalogue;
        std::string error;
        EXPECT_FALSE(catalogue.Read(foreign, error));
    }
}

TEST(MoCatalogue, AMissingFileIsRefused) {
    MoCatalogue catalogue;
    std::string error;
    EXPECT_FALSE(catalogue.ReadFile("no-such-folder/karsolde.mo", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
