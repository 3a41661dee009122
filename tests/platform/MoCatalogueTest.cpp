// The .mo reader: a catalogue made by msgfmt reads back its translations in
// either byte order, and a damaged, truncated or foreign file gives none and
// says why, without reading outside its bytes (the tests run under ASan in
// the sanitizer build), nor taking more memory than its size warrants.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "platform/text/MoCatalogue.h"
#include "tests/support/Tier.h"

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
    // Plural forms: found by the first form, giving the first translation.
    {std::string("%d 機\0%d 機", 11), std::string("%d unit\0%d units", 16)},
};

TEST(MoCatalogue, ReadsTranslationsInEitherByteOrder) {
    for (bool big : {false, true}) {
        MoCatalogue catalogue;
        std::string error;
        ASSERT_TRUE(catalogue.Read(MakeMo(kPairs, big), error)) << error;
        ASSERT_NE(catalogue.Find("戻る"), nullptr);
        EXPECT_STREQ(catalogue.Find("戻る"), "Back");
        EXPECT_STREQ(catalogue.Find("攻撃力 %d"), "Attack %d");
        EXPECT_STREQ(catalogue.Find("%d 機"), "%d unit");
        EXPECT_EQ(catalogue.Find(""), nullptr);  // the header is not a text
        EXPECT_EQ(catalogue.Find("未訳"), nullptr);
        EXPECT_EQ(catalogue.Find("ない"), nullptr);
        EXPECT_EQ(catalogue.Size(), 3u);
    }
}

// An original whose first form is empty (plural forms of "", or a damaged
// table) is no text either: "" never gives anything.
TEST(MoCatalogue, AnOriginalWithAnEmptyFirstFormIsNotTheEmptyText) {
    MoCatalogue catalogue;
    std::string error;
    ASSERT_TRUE(catalogue.Read(MakeMo({{std::string("\0x", 2), "not a translation"},
                                       {"戻る", "Back"}},
                                      false),
                               error))
        << error;
    EXPECT_EQ(catalogue.Find(""), nullptr);
    EXPECT_STREQ(catalogue.Find("戻る"), "Back");
    EXPECT_EQ(catalogue.Size(), 1u);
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

// Runs `work` in a child process that may map no more than `headroom`
// bytes beyond what this process has mapped now; true when it returned
// true there (false when it ran out of memory or failed, or when it had
// not ended after a minute: out of memory, a sanitizer's report can hang).
bool WithinMemory(size_t headroom, const std::function<bool()>& work) {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    statm >> pages;
    if (pages == 0) return false;
    const pid_t child = fork();
    if (child == -1) return false;
    if (child == 0) {
        const rlim_t limit = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + headroom;
        const rlimit cap{limit, limit};
        if (setrlimit(RLIMIT_AS, &cap) != 0) _exit(3);
        try {
            _exit(work() ? 0 : 1);
        } catch (const std::bad_alloc&) {
            _exit(2);
        }
    }
    int status = 0;
    for (int waited = 0; waitpid(child, &status, WNOHANG) == 0; ++waited) {
        if (waited == 6000) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return false;
        }
        usleep(10000);
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A catalogue whose `count` originals all point at one translation of
// `translationBytes` bytes: small on disk, huge when each entry copies it.
std::string SharedTranslationMo(int count, size_t translationBytes) {
    auto word = [](std::string& out, uint32_t v) {
        for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    const uint32_t n = static_cast<uint32_t>(count);
    const uint32_t originals = 28, translations = originals + 8 * n;
    std::string mo;
    for (uint32_t v : {0x950412deu, 0u, n, originals, translations, 0u, 0u}) word(mo, v);
    const uint32_t shared = translations + 8 * n;
    std::string strings(translationBytes, 'x');
    strings += '\0';
    std::string translationTable;
    for (int i = 0; i < count; ++i) {
        const std::string original = "t" + std::to_string(100000 + i);
        word(mo, static_cast<uint32_t>(original.size()));
        word(mo, shared + static_cast<uint32_t>(strings.size()));
        strings += original + '\0';
        word(translationTable, static_cast<uint32_t>(translationBytes));
        word(translationTable, shared);
    }
    return mo + translationTable + strings;
}

// What a catalogue may cost is bounded by its file: 1,000 originals
// sharing a 1 MiB translation (a file of about 1 MiB that asked for a
// gigabyte when every entry kept a copy) fit in 64 MiB, and the game's own
// 18 KB English catalogue in 8 MiB (its reading once took a buffer of the
// 16 MiB limit). Each is read from its file, as the game reads it.
// Slow: it reads the build's own catalogue, in children it runs under a cap.
TEST(SlowMoCatalogue, ACatalogueCostsAFewTimesItsFileAtMost) {
    const std::string shared = "shared-translation.mo";
    const std::string mo = SharedTranslationMo(1000, 1 << 20);
    ASSERT_LT(mo.size(), MoCatalogue::kMaxFileBytes);
    std::ofstream(shared, std::ios::binary) << mo;
    const struct {
        std::string path;
        size_t headroom;
        const char* original;
        std::string translation;
    } cases[] = {
        {shared, 64 << 20, "t100999", std::string(1 << 20, 'x')},
        {(testsupport::BuildFolder() / "locale/en/LC_MESSAGES/karsolde.mo").string(), 8 << 20, "戻る",
         "Back"},
    };
    for (const auto& c : cases) {
        const bool read = WithinMemory(c.headroom, [&c] {
            MoCatalogue catalogue;
            std::string error;
            if (!catalogue.ReadFile(c.path, error)) return false;
            const char* found = catalogue.Find(c.original);
            return found != nullptr && found == c.translation;
        });
        EXPECT_TRUE(read) << c.path << " was not read within " << (c.headroom >> 20) << " MiB";
    }
    std::remove(shared.c_str());
}

// A file is read whole up to the size limit and refused one byte past it.
TEST(MoCatalogue, FilesUpToTheLimitAreReadAndLargerOnesRefused) {
    const std::string path = "padded.mo";
    std::string mo = MakeMo(kPairs, false);
    mo.resize(MoCatalogue::kMaxFileBytes, '\0');  // bytes after the strings are allowed
    std::ofstream(path, std::ios::binary) << mo;
    MoCatalogue catalogue;
    std::string error;
    EXPECT_TRUE(catalogue.ReadFile(path, error)) << error;
    EXPECT_STREQ(catalogue.Find("戻る"), "Back");
    std::ofstream(path, std::ios::binary | std::ios::app) << '\0';
    EXPECT_FALSE(catalogue.ReadFile(path, error));
    EXPECT_EQ(error, "too large for a catalogue");
    EXPECT_EQ(catalogue.Find("戻る"), nullptr);
    std::remove(path.c_str());
}

TEST(MoCatalogue, AMissingFileIsRefused) {
    MoCatalogue catalogue;
    std::string error;
    EXPECT_FALSE(catalogue.ReadFile("no-such-folder/karsolde.mo", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
