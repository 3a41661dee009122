/*
 * Turns key=value text into a Settings and back into text. ReadSettingsFile loads the file whole
 * and ParseSettings hands its lines to ReadLine, which stores a value or gives the reason it
 * cannot, and that reason ends as a logged warning. A bad line does not stop the ones after it,
 * and a field no line sets keeps what the caller put there. FormatSettings writes under the same
 * key names, so that WriteSettingsFile leaves a file the reader takes back.
 */
#include "shell/Settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <system_error>

#include "platform/PadNames.h"
#include "platform/system/FileReplace.h"
#include "platform/system/PathText.h"
#include "platform/system/ProgramLog.h"
#include "platform/system/WholeFile.h"
#include "ui/Shortcuts.h"
#include "core/Language.h"

namespace fs = std::filesystem;

namespace {

// One row serves both directions: ReadLine checks the value against the bounds, both included, and
// FormatSettings writes the field out. The member pointer lets one loop reach different int
// fields.
struct SettingKey {
    const char* name;
    int Settings::*field;
    int low, high;
};

constexpr const char* kLanguageKey = "language";
constexpr const char* kScaleKey = "scale";
constexpr const char* kPadMappingKey = "pad_mapping";

constexpr int kFarAway = 100000;  // window places beyond this are damage
// The largest window --scale asks for; the window is fitted to its screen.
constexpr int kWidest = 8 * 640, kTallest = 8 * 480;

// The order here is the order of the lines FormatSettings writes.
const SettingKey kKeys[] = {
    {"window_x", &Settings::windowX, -kFarAway, kFarAway},
    {"window_y", &Settings::windowY, -kFarAway, kFarAway},
    {"window_width", &Settings::windowWidth, 160, kWidest},
    {"window_height", &Settings::windowHeight, 120, kTallest},
    {"fullscreen", &Settings::fullscreen, 0, 1},
    {"maximized", &Settings::maximized, 0, 1},
    {"music_volume", &Settings::musicVolume, 0, 100},
    {"sound_volume", &Settings::soundVolume, 0, 100},
    {"guide", &Settings::guide, 0, 1},
};

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The text is checked before strtol sees it, because strtol would also take leading blanks, a plus
// sign or trailing letters: "-5" passes, "-", "+5" and "5x" do not. errno catches a number too
// long for a long. On failure `value` is left as it was.
bool ReadInteger(const std::string& text, int low, int high, int& value) {
    if (text.empty()) return false;
    const size_t digits = text[0] == '-' ? 1 : 0;
    if (digits == text.size() || text.find_first_not_of("0123456789", digits) != std::string::npos)
        return false;
    errno = 0;
    const long number = std::strtol(text.c_str(), nullptr, 10);
    if (errno != 0 || number < low || number > high) return false;
    value = static_cast<int>(number);
    return true;
}

// Why the line cannot be used, or "" when it was read into `settings`.
std::string ReadLine(const std::string& line, Settings& settings) {
    // Only the first equals sign divides the line, so a value may contain more of them: "a=b=c"
    // gives the key "a" and the value "b=c".
    const size_t equals = line.find('=');
    if (equals == std::string::npos) return "not a key=value line";
    const std::string key = Trimmed(line.substr(0, equals));
    const std::string value = Trimmed(line.substr(equals + 1));
    if (key == kPadMappingKey) {
        if (value.empty()) return "'pad_mapping' needs a line of SDL's controller database";
        settings.padMapping = value;
        return "";
    }
    for (const std::string& binding : PadBindingNames()) {
        if (key != binding) continue;
        if (PadButtonFromName(value) == PAD_NONE)
            return "'" + key + "' needs a pad button such as A, B, X, Y, LB, RB, LT, RT, Start or Back";
        // Bindings are appended: one given on two lines is kept twice, in line order, while for
        // the other keys the last usable line wins. The name stored is the one PadButtonName
        // gives, not the spelling in the file.
        settings.padButtons.emplace_back(key, PadButtonName(PadButtonFromName(value)));
        return "";
    }
    if (key == kScaleKey) {
        if (value != "fill" && value != "whole") return "'scale' needs fill or whole";
        settings.scale = value;
        return "";
    }
    if (key == kLanguageKey) {
        Language language;
        if (!LanguageFromName(value, language)) return "'language' needs ja or en";
        settings.language = value;
        return "";
    }
    for (const SettingKey& known : kKeys) {
        if (key != known.name) continue;
        if (!ReadInteger(value, known.low, known.high, settings.*known.field)) {
            return "'" + key + "' needs a whole number from " + std::to_string(known.low) +
                   " to " + std::to_string(known.high);
        }
        return "";
    }
    return "unknown key '" + key + "'";
}

}  // namespace

void ParseSettings(const std::string& text, const std::string& name, Settings& settings,
                   std::vector<std::string>& warnings) {
    // The byte order mark Notepad puts before the first line.
    const std::string bom = "\xEF\xBB\xBF";
    // compare accepts a text shorter than the mark, so an empty file simply counts as having none.
    std::istringstream lines(text.compare(0, bom.size(), bom) == 0 ? text.substr(bom.size()) : text);
    std::string line;
    // Blank lines and # lines are counted too, so the number in a warning is the line's place in
    // the file. The carriage return of a Windows line ending stays on the line after getline and
    // goes with Trimmed.
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string trimmed = Trimmed(line);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        const std::string problem = ReadLine(trimmed, settings);
        if (!problem.empty())
            warnings.push_back(name + ":" + std::to_string(number) + ": ignored: " + problem);
    }
}

std::string FormatSettings(const Settings& settings) {
    std::string text = "# Karsolde settings, written when the game closes.\n";
    for (const SettingKey& key : kKeys) {
        const int value = settings.*key.field;
        // An unplaced value gets no line, so reading the file back leaves that field at the
        // caller's value.
        if (value == kUnplaced) continue;
        text += std::string(key.name) + "=" + std::to_string(value) + "\n";
    }
    if (!settings.scale.empty()) text += std::string(kScaleKey) + "=" + settings.scale + "\n";
    if (!settings.language.empty()) text += std::string(kLanguageKey) + "=" + settings.language + "\n";
    for (const auto& [binding, button] : settings.padButtons) text += binding + "=" + button + "\n";
    if (!settings.padMapping.empty())
        text += std::string(kPadMappingKey) + "=" + settings.padMapping + "\n";
    return text;
}

namespace {

// A settings file is a few hundred bytes. A larger file than this is not
// one of ours: it is ignored whole rather than read in part, since a line
// cut at the limit could read as a different value.
constexpr size_t kMaxSettingsBytes = 64 * 1024;
// Warnings shown for one file, and the characters shown of each after the
// file's name: a damaged file never floods the terminal.
constexpr size_t kMaxShownWarnings = 10;
constexpr size_t kMaxWarningLength = 120;

// `warning` starts with the file's name.
void Warn(const std::string& name, const std::string& warning) {
    // The name's length is added so that a long path does not use up the room for the message:
    // with a name of 30 bytes, 150 are kept before the dots.
    const size_t length = name.size() + kMaxWarningLength;
    std::string shown = warning.substr(0, length);
    for (char& c : shown) {
        // Where char is signed, the bytes of a non-ASCII character are negative and would pass as
        // below 0x20; unsigned, they stay as they are.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) c = '?';  // nothing that moves the terminal
    }
    if (warning.size() > length) shown += "...";
    LogWarning(shown);
}

}  // namespace

void ReadSettingsFile(const fs::path& file, Settings& settings) {
    const std::string name = Utf8OfPath(file);
    std::string text;
    const FileReading read = ReadWholeFile(name, kMaxSettingsBytes, text);
    if (read == FileReading::Unreadable || read == FileReading::Failed) {
        std::error_code error;
        // A file that does not exist yet is no cause for a warning. With the error code passed, a
        // failed check gives false instead of throwing, and is silent too.
        if (fs::exists(file, error)) Warn(name, name + ": ignored: not a readable file");
        return;
    }
    if (read == FileReading::TooLarge) {
        Warn(name, name + ": ignored: larger than " + std::to_string(kMaxSettingsBytes) +
             " bytes, not a settings file");
        return;
    }
    std::vector<std::string> warnings;
    ParseSettings(text, name, settings, warnings);
    for (size_t i = 0; i < warnings.size() && i < kMaxShownWarnings; ++i)
        Warn(name, warnings[i]);
    // With 13 warnings, ten are logged one by one and this line stands for the other 3.
    if (warnings.size() > kMaxShownWarnings) {
        const size_t more = warnings.size() - kMaxShownWarnings;
        Warn(name, name + ": " + std::to_string(more) +
                       (more == 1 ? " more line ignored" : " more lines ignored"));
    }
}

bool WriteSettingsFile(const fs::path& file, const Settings& settings) {
    std::error_code error;
    // The error is not looked at: whether the settings were written is told by ReplaceFile's
    // result alone.
    fs::create_directories(file.parent_path(), error);
    return ReplaceFile(file, FormatSettings(settings));
}
