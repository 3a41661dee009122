// karsolde-editor [--lang ja|en] [--data DIR] [FILE]: the mission editor in
// a window of its own, editing FILE (default "mission.stage"; opened when it is
// there, saved there).
// karsolde-editor --replay SCRIPT [FILE]: the same, headless, driven by a
// replay script (platform/headless/ReplayScript.h; its clicks land where
// tools/editor/EditorLayout.h places things), its shots at the editor's size.
// karsolde-editor --playtest FILE [--seeds N] [--sortie T,T,...] [--units N]
// [--rank R] [--resources N]: the automatic playtest of the mission file, its report on
// standard output.
// Exit codes: 0 done (for --playtest: the planner won at least once), 1 the
// playtest found no win, 2 bad usage or an unreadable file, 3 no window or
// no data folder, 4 a replay's shot could not be written.
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "content/StageFile.h"
#include "core/GamePaths.h"
#include "core/Translate.h"
#include "platform/Backend.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/system/UserFolders.h"
#include "shell/StartupMessages.h"
#include "tools/ScriptArgument.h"
#include "tools/editor/EditorLayout.h"
#include "tools/editor/EditorWindow.h"
#include "tools/editor/Playtest.h"

namespace {

int Usage() {
    ShowCommandLineOutput("usage: karsolde-editor [--lang ja|en] [--data DIR] [FILE]\n"
                          "       karsolde-editor --replay SCRIPT [--data DIR] [FILE]\n"
                          "       karsolde-editor --playtest FILE [--seeds N] [--sortie T,T,...] "
                          "[--units N] [--rank R] [--resources N]\n",
                          true);
    return 2;
}

bool ReadNumber(const std::string& text, int low, int high, int& out) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < low || value > high) return false;
    out = static_cast<int>(value);
    return true;
}

bool ReadSortie(const std::string& text, std::vector<int>& sortie) {
    sortie.clear();
    std::stringstream list(text);
    std::string item;
    while (std::getline(list, item, ',')) {
        int type = 0;
        if (!ReadNumber(item, 0, kUnitTypeCount - 1, type) || sortie.size() == kSortieSlots) return false;
        sortie.push_back(type);
    }
    return !sortie.empty();
}

}  // namespace

int main(int argc, char** argv) {
    std::string file = "mission.stage", playtest, data, lang, replay;
    PlaytestSetup setup;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg.rfind("--", 0) != 0) {
            file = arg;
            continue;
        }
        if (!hasValue) return Usage();
        const std::string value = argv[++i];
        bool ok = true;
        if (arg == "--playtest") playtest = value;
        else if (arg == "--data") data = value;
        else if (arg == "--replay") replay = value;
        else if (arg == "--lang") lang = value;
        else if (arg == "--seeds") ok = ReadNumber(value, 1, 100, setup.seeds);
        else if (arg == "--units") ok = ReadNumber(value, 1, kMaxUnitsOfType, setup.unitsOfType);
        else if (arg == "--rank") ok = ReadNumber(value, 0, kRankCount - 1, setup.rank);
        else if (arg == "--resources") ok = ReadNumber(value, 0, 99999, setup.resources);
        else if (arg == "--sortie") ok = ReadSortie(value, setup.sortie);
        else ok = false;
        if (!ok) return Usage();
    }
    ReplayScript script;
    if (!replay.empty()) {
        const char* args[2] = {"karsolde-editor", replay.c_str()};
        if (!ReadScriptArgument(2, const_cast<char**>(args), "karsolde-editor", ParseReplayScript, script))
            return 2;
        if (lang.empty()) lang = script.language;
    }
    Language language = SystemLanguage();
    if (!lang.empty() && !LanguageFromName(lang, language)) return Usage();
    // The data folder first: the language's catalogue is in it (the playtest
    // needs no more of it, and runs without one).
    const GameFolders folders = FindGameFolders({data, "", RunningProgramFile()});
    if (!folders.data.empty()) UseGameFolders(folders);
    UseLanguage(language);

    if (!playtest.empty()) {
        const StageFileRead read = ReadStageFileAt(playtest);
        if (!read.ok) {
            ShowCommandLineOutput("karsolde-editor: " + playtest + ": " + read.error + "\n", true);
            return 2;
        }
        const PlaytestReport report = RunPlaytest(read.stage.stage, setup);
        ShowCommandLineOutput(PlaytestText(report), false);
        return report.Wins() > 0 ? 0 : 1;
    }

    if (folders.data.empty()) {
        ShowCommandLineOutput("karsolde-editor: no data folder (run karsolde-assets, or give --data DIR)\n",
                              true);
        return 3;
    }
    PlayerSettings settings;
    settings.window.width = editor_layout::kWidth;
    settings.window.height = editor_layout::kHeight;
    if (!replay.empty()) {
        auto backend = std::make_unique<HeadlessBackend>(std::move(script));
        const HeadlessBackend& played = *backend;
        UseBackend(std::move(backend), settings);
        RunEditor(file);
        return played.FailedShots() == 0 ? 0 : 4;
    }
    UseBackend(MakeWindowBackend(), settings);
    if (RunEditor(file) == -1) {
        ShowCommandLineOutput("karsolde-editor: no window could open\n", true);
        return 3;
    }
    return 0;
}
