// The mission editor on its own page (web/editor.html): the editor's window
// (tools/editor/EditorWindow.h) over the web backend, editing mission.stage
// in the page's memory file system. The page (page/editor.js) puts a file
// from disk there and has the editor open it again, and offers the file for
// download or puts it among the game's missions once the editor saved it.
// The page's only argument: --lang ja|en.
#include <string>

#include "core/GamePaths.h"
#include "core/Language.h"
#include "core/Translate.h"
#include "platform/Backend.h"
#include "platform/Platform.h"
#include "platform/system/MessageBox.h"
#include "platform/system/UserFolders.h"
#include "tools/editor/EditorLayout.h"
#include "tools/editor/EditorWindow.h"

int main(int argc, char** argv) {
    Language language = SystemLanguage();
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--lang") LanguageFromName(argv[i + 1], language);
    UseLanguage(language);
    const GameFolders folders = FindGameFolders({"", "", RunningProgramFile()});
    if (folders.data.empty()) {
        ShowStartupError("no data folder");
        return 3;
    }
    UseGameFolders(folders);
    PlayerSettings settings;
    settings.window.width = editor_layout::kWidth;
    settings.window.height = editor_layout::kHeight;
    UseBackend(MakeWindowBackend(), settings);
    return RunEditor("mission.stage") == -1 ? 3 : 0;
}
