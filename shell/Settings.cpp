#include "shell/Settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/FileReplace.h"

namespace fs = std::filesystem;

namespace {

struct SettingKey {
    const char* name;
    int Settings::*field;
    int low, high;
};

constexpr int kFarAway = 100000;  // window places beyond this are damage
// The largest window --scale asks for; the window is fitted to its screen.
constexpr int kWidest = 8 * 640, kTallest = 8 * 480;

const SettingKey kKeys[] = {
    {"window_x", &Settings::windowX, -kFarAway, kFarAway},
    {"window_y", &Settings::windowY, -kFarAway, kFarAway},
    {"window_width", &Settings::windowWidth, 160, kWidest},
    {"window_height", &Settings::windowHeight, 120, kTallest},
    {"fullscreen", &Settings::fullscreen, 0, 1},
    {"maximized", &Settings::maximized, 0, 1},
    {"music_volume", &Settings::musicVolume, 0, 100},
    {"sound_volume", &Settings::soundVolume, 0, 100},
};

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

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
    const size_t equals = line.find('=');
    if (equals == std::string::npos) return "not a key=value line";
    const std::string key = Trimmed(line.substr(0, equals));
    const std::string value = Trimmed(line.substr(equals + 1));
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
    std::istringstream lines(text);
    std::string line;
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
        if (value == kUnplaced) continue;
        text += std::string(key.name) + "=" + std::to_string(value) + "\n";
    }
    return text;
}

void ReadSettingsFile(const fs::path& file, Settings& settings) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> warnings;
    ParseSettings(text.str(), file.string(), settings, warnings);
    for (const std::string& warning : warnings) std::fprintf(stderr, "karsolde: %s\n", warning.c_str());
}

bool WriteSettingsFile(const fs::path& file, const Settings& settings) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    return ReplaceFile(file, FormatSettings(settings));
}
