#include "shell/ProgramEntry.h"

#include <cstdio>
#include <string>

#include "platform/Platform.h"
#include "core/Constants.h"
#include "core/GameState.h"
#include "core/Guide.h"
#include "shell/ModeRegistry.h"
#include "shell/PadFocus.h"
#include "shell/ProgramKeys.h"
#include "shell/Screenshot.h"
#include "core/Random.h"

namespace {

std::string WindowCaption() {
    char version[16];
    std::snprintf(version, sizeof version, "%2.2f", kVersionMark);
    return std::string(kGameTitle) + " ver" + version + " ";
}

}  // namespace

int GameMain() {
    SetWindowCaption(WindowCaption().c_str());
    if (InitKit() == -1) return -1;
    ResetPadFocus();
    SetPumpHook(HandleProgramKeys);

    SeedRandom(static_cast<uint32_t>(ReadCurrentSeconds()));
    GameState state = NewGameState();
    ForgetGuideMoments();

    // The scene loop: one mode after another until the window is closed.
    // A scene with no registered mode runs nothing; the loop then idles on
    // frames so it keeps waiting for the window to close.
    while (PumpMessages() != -1) {
        if (!RunRegisteredMode(state)) PresentFrame();
    }

    SetPumpHook(nullptr);
    EndScreenshotNote();
    EndKit();
    return 0;
}
