// The player's settings file: a round trip through the file, the damaged and
// unknown lines that are skipped with a warning, pipes, devices and huge or
// random files that must neither hang the start nor flood the terminal, and
// a write that cannot happen leaving the old file alone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/PadNames.h"
#include "shell/Settings.h"
#include "ui/Shortcuts.h"
#include "tests/platform/TwoWriters.h"
#include "tests/support/Files.h"

using namespace testsupport;

namespace {

// Plain files in `folder`: the settings file and any temporary left behind.
int FilesIn(const fs::path& folder) {
    int files = 0;
    for (const auto& entry : fs::directory_iterator(folder)) files += entry.is_regular_file() ? 1 : 0;
    return files;
}

bool Same(const Settings& a, const Settings& b) {
    return a.windowX == b.windowX && a.windowY == b.windowY && a.windowWidth == b.windowWidth &&
           a.windowHeight == b.windowHeight && a.fullscreen == b.fullscreen &&
           a.maximized == b.maximized &&
           a.musicVolume == b.musicVolume && a.soundVolume == b.soundVolume &&
           a.guide == b.guide && a.language == b.language && a.scale == b.scale;
}

TEST(Settings, AFileWrittenReadsBackTheSame) {
    const fs::path folder = ScratchFolder();
    const fs::path file = folder / "config" / "karsolde" / "karsolde.ini";  // folders made on write
    Settings written;
    written.windowX = -40;
    written.windowY = 1200;
    written.windowWidth = 1920;
    written.windowHeight = 1440;
    written.fullscreen = 1;
    written.maximized = 1;
    written.musicVolume = 0;
    written.soundVolume = 35;
    written.language = "en";
    written.scale = "fill";
    written.guide = 0;
    ASSERT_TRUE(WriteSettingsFile(file, written));

    Settings read;
    ReadSettingsFile(file, read);
    EXPECT_TRUE(Same(read, written)) << FormatSettings(read);
    EXPECT_EQ(FilesIn(file.parent_path()), 1);

    // A window without a place is written without one and stays unplaced.
    Settings unplaced;
    ASSERT_TRUE(WriteSettingsFile(file, unplaced));
    Settings again = written;
    again.windowX = again.windowY = kUnplaced;
    again.language.clear();  // a file without language= leaves it unchosen
    again.scale.clear();     // nor does one without scale= choose one
    ReadSettingsFile(file, again);
    EXPECT_TRUE(Same(again, unplaced));
}

TEST(Settings, DamagedAndUnknownLinesAreSkippedWithAWarning) {
    const std::string text =
        "# comment\n"
        "\n"
        "music_volume = 40\r\n"
        "window_width=800\n"
        "garbage without equals\n"           // 5
        "music_volume=loud\n"                 // 6
        "sound_volume=101\n"                  // 7
        "volume=3\n"                          // 8
        "window_height=\n"                    // 9
        "window_x=99999999999999999999\n"     // 10
        "fullscreen=2\n"                      // 11
        "=5\n"                                // 12
        "\x82\xa0=1\n"                        // 13
        "guide=on\n"                          // 14
        "window_y=-20";                       // no newline at the end
    Settings settings;
    std::vector<std::string> warnings;
    ParseSettings(text, "karsolde.ini", settings, warnings);

    EXPECT_EQ(settings.musicVolume, 40);
    EXPECT_EQ(settings.windowWidth, 800);
    EXPECT_EQ(settings.windowY, -20);
    Settings defaults;
    EXPECT_EQ(settings.soundVolume, defaults.soundVolume);
    EXPECT_EQ(settings.windowHeight, defaults.windowHeight);
    EXPECT_EQ(settings.windowX, kUnplaced);
    EXPECT_EQ(settings.fullscreen, 0);
    EXPECT_EQ(settings.guide, 1) << "the Guide stays on";

    ASSERT_EQ(warnings.size(), 10u);
    for (size_t i = 0; i < warnings.size(); ++i) {
        const std::string where = "karsolde.ini:" + std::to_string(5 + i) + ": ignored";
        EXPECT_EQ(warnings[i].rfind(where, 0), 0u) << warnings[i];
    }
}

// scale= takes fill or whole; anything else is skipped with a warning and
// leaves the scale unchosen.
TEST(Settings, ScaleIsFillOrWhole) {
    const struct {
        const char* line;
        const char* scale;
        size_t warnings;
    } cases[] = {
        {"scale=fill", "fill", 0}, {"scale = whole", "whole", 0}, {"scale=2", "", 1},
        {"scale=", "", 1},         {"scale=FILL", "", 1},         {"", "", 0},
    };
    for (const auto& c : cases) {
        Settings settings;
        std::vector<std::string> warnings;
        ParseSettings(c.line, "karsolde.ini", settings, warnings);
        EXPECT_EQ(settings.scale, c.scale) << c.line;
        EXPECT_EQ(warnings.size(), c.warnings) << c.line;
        const std::string written = FormatSettings(settings);
        EXPECT_EQ(written.find("scale=") != std::string::npos, *c.scale != '\0') << written;
    }
}

// language= takes ja or en; anything else is skipped with a warning and
// leaves the language unchosen (the system's).
TEST(Settings, LanguageIsJapaneseOrEnglish) {
    const struct {
        const char* line;
        const char* language;
        size_t warnings;
    } cases[] = {
        {"language=ja", "ja", 0}, {"language = en", "en", 0}, {"language=fr", "", 1},
        {"language=", "", 1},     {"language=EN", "", 1},      {"", "", 0},
    };
    for (const auto& c : cases) {
        Settings settings;
        std::vector<std::string> warnings;
        ParseSettings(c.line, "karsolde.ini", settings, warnings);
        EXPECT_EQ(settings.language, c.language) << c.line;
        EXPECT_EQ(warnings.size(), c.warnings) << c.line;
        const std::string written = FormatSettings(settings);
        if (*c.language)
            EXPECT_NE(written.find(std::string("\nlanguage=") + c.language + "\n"), std::string::npos);
        else
            EXPECT_EQ(written.find("language"), std::string::npos) << c.line;
    }
}

// The pad's bindings and the player's line for SDL's pad database: read,
// applied to the pad's table as the game starts, and written back as read;
// a button that is no pad button, or an empty mapping, is skipped with a
// warning.
TEST(Settings, PadBindingsAndMappingReadBackAndRebindThePad) {
    const std::string mapping =
        "03000000de2800000112000001000000,Test Pad,a:b0,b:b1,x:b2,y:b3,start:b7,platform:Linux";
    const std::string text = "pad_pause = Back\n"
                             "pad_next_wave=a\n"
                             "pad_help=Select\n"           // 3
                             "pad_jump=A\n"                // 4
                             "pad_mapping=\n"              // 5
                             "pad_mapping=" + mapping + "\n";
    Settings settings;
    std::vector<std::string> warnings;
    ParseSettings(text, "karsolde.ini", settings, warnings);
    ASSERT_EQ(warnings.size(), 3u);
    for (size_t i = 0; i < warnings.size(); ++i)
        EXPECT_EQ(warnings[i].rfind("karsolde.ini:" + std::to_string(3 + i) + ": ignored", 0), 0u)
            << warnings[i];
    EXPECT_EQ(settings.padMapping, mapping);
    EXPECT_EQ(settings.padButtons,
              (std::vector<std::pair<std::string, std::string>>{{"pad_pause", "Back"},
                                                                {"pad_next_wave", "A"}}));

    Settings again;
    std::vector<std::string> none;
    ParseSettings(FormatSettings(settings), "karsolde.ini", again, none);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(again.padButtons, settings.padButtons);
    EXPECT_EQ(again.padMapping, mapping);

    for (const auto& [binding, button] : settings.padButtons)
        ASSERT_TRUE(BindPadButton(binding, PadButtonFromName(button))) << binding;
    EXPECT_EQ(ShortcutForPadButton(PAD_BACK, true)->action, ShortcutAction::Pause);
    EXPECT_EQ(ShortcutForPadButton(PAD_START, true), nullptr) << "Start no longer pauses";
    EXPECT_EQ(ShortcutForPadButton(PAD_A, true)->action, ShortcutAction::NextWave);
    EXPECT_EQ(ShortcutForPadButton(PAD_BACK, false)->action, ShortcutAction::Help);
    EXPECT_FALSE(BindPadButton("pad_jump", PAD_A));
    EXPECT_FALSE(BindPadButton("pad_pause", PAD_NONE));
    ResetPadBindings();
    EXPECT_EQ(ShortcutForPadButton(PAD_START, true)->action, ShortcutAction::Pause);
}

// Notepad saves UTF-8 with a byte order mark before the first line, and CRLF
// line ends: the first line reads as any other.
TEST(Settings, AFileSavedByNotepadReadsItsFirstLine) {
    const struct {
        const char* first;
        int windowX;
        const char* language;
    } cases[] = {
        {"window_x=120", 120, ""},
        {"language=en", kUnplaced, "en"},
        {"# a comment", kUnplaced, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        Settings settings;
        std::vector<std::string> warnings;
        ParseSettings(std::string("\xEF\xBB\xBF") + c.first + "\r\nwindow_y=80\r\n", "karsolde.ini",
                      settings, warnings);
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        EXPECT_EQ(settings.windowX, c.windowX);
        EXPECT_EQ(settings.language, c.language);
        EXPECT_EQ(settings.windowY, 80);
    }
}

// No window size larger than --scale 8 is taken from the file, however it got
// there; the file of an older game without the maximised key reads as before.
TEST(Settings, WindowSizesAboveTheLargestScaleAreIgnored) {
    struct Case {
        const char* line;
        int width, height;
        bool warned;
    } cases[] = {
        {"window_width=5120\nwindow_height=3840", 5120, 3840, false},
        {"window_width=16384", 640, 480, true},
        {"window_height=16384", 640, 480, true},
        {"window_width=5121\nwindow_height=3841", 640, 480, true},
        {"window_width=159", 640, 480, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Settings settings;
        std::vector<std::string> warnings;
        ParseSettings(c.line, "karsolde.ini", settings, warnings);
        EXPECT_EQ(settings.windowWidth, c.width);
        EXPECT_EQ(settings.windowHeight, c.height);
        EXPECT_EQ(!warnings.empty(), c.warned);
    }

    const std::string older = "window_x=200\nwindow_y=150\nwindow_width=1280\nwindow_height=960\n"
                              "fullscreen=1\nmusic_volume=50\nsound_volume=60\n";
    Settings settings;
    std::vector<std::string> warnings;
    ParseSettings(older, "karsolde.ini", settings, warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(settings.maximized, 0);
    settings.maximized = 1;
    Settings again;
    ParseSettings(FormatSettings(settings), "karsolde.ini", again, warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_TRUE(Same(again, settings)) << FormatSettings(again);
}

TEST(Settings, AMissingFileChangesNothingAndAFailedWriteKeepsTheOldFile) {
    const fs::path folder = ScratchFolder();
    Settings settings;
    settings.musicVolume = 12;
    ReadSettingsFile(folder / "none.ini", settings);
    EXPECT_EQ(settings.musicVolume, 12);

    // The settings file's place is taken by a folder: the write fails.
    fs::create_directories(folder / "karsolde.ini" / "inside");
    EXPECT_FALSE(WriteSettingsFile(folder / "karsolde.ini", settings));
    EXPECT_TRUE(fs::is_directory(folder / "karsolde.ini" / "inside"));
    EXPECT_EQ(FilesIn(folder), 0);
}

// Two instances closing at once, as two real processes writing the file over
// and over while it is read: every read finds one of the two whole files.
TEST(SlowSettings, TwoProcessesWritingTheFileNeverLeaveItDamaged) {
    const fs::path file = ScratchFolder() / "karsolde.ini";
    Settings settings[2];
    settings[0].musicVolume = 10;
    settings[1].windowX = 300;
    settings[1].windowY = 200;
    ASSERT_TRUE(WriteSettingsFile(file, settings[0]));
    const std::string whole[2] = {FormatSettings(settings[0]), FormatSettings(settings[1])};

    const TwoWritersOutcome outcome =
        RaceTwoWriters(file, [&](int w) { return WriteSettingsFile(file, settings[w]); }, whole);
    EXPECT_EQ(outcome.failedWriters, 0) << "a write failed";
    EXPECT_EQ(outcome.damaged, 0) << "of " << outcome.reads << " reads";
    EXPECT_EQ(FilesIn(file.parent_path()), 1);
}

// What reading the file printed, one string a line.
std::vector<std::string> ReadPrinting(const fs::path& file, Settings& settings) {
    ::testing::internal::CaptureStderr();
    ReadSettingsFile(file, settings);
    std::istringstream printed(::testing::internal::GetCapturedStderr());
    std::vector<std::string> lines;
    for (std::string line; std::getline(printed, line);) lines.push_back(line);
    return lines;
}

void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Lines of `text` until the file holds exactly `size` bytes, the last line
// padded with spaces.
std::string LinesOfSize(const std::string& line, size_t size) {
    std::string text;
    while (text.size() + line.size() <= size) text += line;
    return text + std::string(size - text.size(), ' ');
}

// The file `name` in `folder` changes no setting and prints one warning
// naming it and saying `why`.
void ExpectIgnoredWithOneWarning(const fs::path& folder, const char* name, const char* why) {
    Settings read;
    read.musicVolume = 12;
    const std::vector<std::string> printed = ReadPrinting(folder / name, read);
    EXPECT_EQ(read.musicVolume, 12) << name;
    ASSERT_EQ(printed.size(), 1u) << name;
    EXPECT_NE(printed[0].find(name), std::string::npos) << printed[0];
    EXPECT_NE(printed[0].find(why), std::string::npos) << printed[0];
}

TEST(Settings, OnlyARegularFileIsReadAndNothingElseBlocks) {
    const fs::path folder = ScratchFolder();
    WriteText(folder / "good.ini", "music_volume=7\n");
    fs::create_symlink("good.ini", folder / "link.ini");
    ASSERT_EQ(::mkfifo((folder / "pipe.ini").c_str(), 0600), 0);
    fs::create_symlink("pipe.ini", folder / "pipe-link.ini");
    fs::create_symlink("/dev/zero", folder / "zero.ini");
    fs::create_symlink("/dev/urandom", folder / "random.ini");
    fs::create_directory(folder / "folder.ini");
    fs::create_symlink("nowhere.ini", folder / "dangling.ini");

    ::alarm(20);  // a read that blocks or never ends stops the test run instead of hanging it
    Settings settings;
    EXPECT_TRUE(ReadPrinting(folder / "link.ini", settings).empty());
    EXPECT_EQ(settings.musicVolume, 7) << "a link to a settings file is read";

    for (const char* name : {"pipe.ini", "pipe-link.ini", "zero.ini", "random.ini", "folder.ini"}) {
        ExpectIgnoredWithOneWarning(folder, name, "ignored");
    }
    Settings read;
    EXPECT_TRUE(ReadPrinting(folder / "dangling.ini", read).empty()) << "as good as missing";
    ::alarm(0);
}

TEST(Settings, AFileLargerThanAnySettingsFileIsIgnoredWhole) {
    const fs::path folder = ScratchFolder();
    const size_t kLimit = 64 * 1024;
    // Lines that each set the volume: up to the limit the file is read.
    WriteText(folder / "full.ini", LinesOfSize("music_volume=33\n", kLimit));
    Settings full;
    EXPECT_TRUE(ReadPrinting(folder / "full.ini", full).empty());
    EXPECT_EQ(full.musicVolume, 33);

    // A byte more and none of it is used, not even its first lines.
    WriteText(folder / "over.ini", LinesOfSize("music_volume=33\n", kLimit + 1));
    // A gigabyte without a line end, most of it a hole in the file: reading
    // it all would take gigabytes of memory before the first window.
    {
        std::ofstream(folder / "huge.ini") << "music_volume=33\n";
        ASSERT_EQ(::truncate((folder / "huge.ini").c_str(), off_t{1} << 30), 0);
    }
    ::alarm(20);
    for (const char* name : {"over.ini", "huge.ini"}) {
        ExpectIgnoredWithOneWarning(folder, name, "larger than 65536 bytes");
    }
    ::alarm(0);
}

TEST(Settings, WarningsNeverFloodTheTerminal) {
    const fs::path folder = ScratchFolder();
    // Ten bad lines are all shown; past ten, one more line counts the rest.
    struct Case {
        int badLines;
        size_t printed;
        const char* last;
    } cases[] = {
        {1, 1, "bad.ini:2: ignored"},
        {10, 10, "bad.ini:11: ignored"},
        {11, 11, "bad.ini: 1 more line ignored"},
        {500, 11, "bad.ini: 490 more lines ignored"},
    };
    for (const Case& c : cases) {
        std::string text = "sound_volume=44\n";
        for (int i = 0; i < c.badLines; ++i) text += "volume=3\n";
        WriteText(folder / "bad.ini", text);
        Settings settings;
        const std::vector<std::string> printed = ReadPrinting(folder / "bad.ini", settings);
        EXPECT_EQ(settings.soundVolume, 44) << c.badLines;
        ASSERT_EQ(printed.size(), c.printed) << c.badLines;
        const std::string& last = printed.back();
        EXPECT_NE(last.find(c.last), std::string::npos) << last;
    }

    // Random bytes: a few short lines, none holding a control character.
    std::mt19937 random(2024);
    for (size_t size : {size_t{4000}, size_t{64 * 1024}}) {
        std::string noise(size, '\0');
        for (char& c : noise) {
            c = static_cast<char>(random());
            if (random() % 16 == 0) c = '=';
            if (random() % 32 == 0) c = '\n';
        }
        WriteText(folder / "noise.ini", noise);
        Settings settings;
        ::testing::internal::CaptureStderr();
        ReadSettingsFile(folder / "noise.ini", settings);
        const std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_LE(std::count(printed.begin(), printed.end(), '\n'), 11) << size;
        EXPECT_LT(printed.size(), 11 * (folder.string().size() + 200)) << size;
        const bool plain = std::all_of(printed.begin(), printed.end(), [](char c) {
            const unsigned char byte = static_cast<unsigned char>(c);
            return c == '\n' || (byte >= 0x20 && byte != 0x7F);
        });
        EXPECT_TRUE(plain) << printed;
        EXPECT_NE(printed.find("more lines ignored"), std::string::npos) << size;
    }
}

}  // namespace
