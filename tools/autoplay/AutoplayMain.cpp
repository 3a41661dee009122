// karsolde-autoplay [--seed S] [--out DIR] [--until ending|yukon|rankN]
// [--lang ja|en] [--guide on|off] [--input mouse|pad]: plays the
// whole campaign on the headless backend in DIR (default "autoplay"), from
// the title through the ending and, with "yukon", the second round to the
// last mission, by mouse alone or by pad alone (rankN stops once rank N is
// reached); the same seed plays the same game either way. Writes DIR/campaign.replay, which
// karsolde-replay plays back to the same save files.
// Exit codes: 0 the goal was reached, 1 the campaign got stuck, 2 bad usage
// or no data folder.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/headless/HeadlessBackend.h"
#include "core/Translate.h"
#include "shell/ProgramEntry.h"
#include "tools/autoplay/Player.h"

namespace fs = std::filesystem;

namespace {

int Usage() {
    std::fprintf(stderr, "usage: karsolde-autoplay [--seed S] [--out DIR] [--until ending|yukon|rankN] "
                         "[--lang ja|en] [--guide on|off] [--input mouse|pad]\n");
    return 2;
}

// The asset generator lies next to this program.
bool MakeDataFolder(const fs::path& data) {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    const fs::path tool = error ? fs::path("karsolde-assets") : self.parent_path() / "karsolde-assets";
    const std::string command = "\"" + tool.string() + "\" \"" + data.string() + "\"";
    std::fprintf(stderr, "making the data folder: %s\n", command.c_str());
    return std::system(command.c_str()) == 0 && fs::is_directory(data);
}

}  // namespace

int main(int argc, char** argv) {
    PlayerOptions options;
    fs::path out = "autoplay";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return Usage();
        const std::string value = argv[++i];
        if (arg == "--seed") {
            char* end = nullptr;
            options.seed = std::strtoll(value.c_str(), &end, 10);
            if (*end != '\0' || options.seed < 0) return Usage();
        } else if (arg == "--out") {
            out = value;
        } else if (arg == "--lang") {
            Language language;
            if (!LanguageFromName(value, language)) return Usage();
            options.language = value;
        } else if (arg == "--guide") {
            if (value != "on" && value != "off") return Usage();
            options.guide = value == "on";
        } else if (arg == "--input") {
            if (value != "mouse" && value != "pad") return Usage();
            options.pad = value == "pad";
        } else if (arg == "--until") {
            if (value.rfind("rank", 0) == 0 && value.size() > 4) {
                options.untilRank = std::atoi(value.c_str() + 4);  // for tests: stop at a rank
                options.secondRound = false;
            } else if (value == "ending" || value == "yukon") {
                options.secondRound = value == "yukon";
            } else {
                return Usage();
            }
        } else {
            return Usage();
        }
    }

    std::error_code error;
    fs::create_directories(out, error);
    if (!fs::is_directory(out / "data") && !MakeDataFolder(fs::absolute(out) / "data")) {
        std::fprintf(stderr, "karsolde-autoplay: cannot make %s\n", (out / "data").c_str());
        return 2;
    }
    if (chdir(out.c_str()) != 0) {
        std::fprintf(stderr, "karsolde-autoplay: cannot enter %s\n", out.c_str());
        return 2;
    }

    Language language = Language::Japanese;
    LanguageFromName(options.language, language);
    UseLanguage(language);
    Player player(options);
    // The campaign is played without the Guide unless --guide on asks for
    // it; the script then starts with "guide on", so it replays the same.
    ReplayScript script;
    script.seed = options.seed;
    script.guide = options.guide;
    auto backend = std::make_unique<HeadlessBackend>(std::move(script));
    backend->SetInputSource([&player](HeadlessBackend& b) { return player.Next(b); });
    UseBackend(std::move(backend));
    GameMain();

    std::ofstream replay("campaign.replay", std::ios::binary);
    replay << player.Script();
    replay.close();

    const double cpu = static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
    player.WriteSummary(stderr, cpu);
    return player.ReachedGoal() ? 0 : 1;
}
