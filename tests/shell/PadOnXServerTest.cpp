// The game in a real window on a private X server, played with SDL's
// virtual game controller alone: plugged in once the title is up, it takes
// the game from the title to a save and into a battle, where it places a
// unit. Skipped where Xvfb is not installed.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "battle/BattleRoster.h"
#include "battle/BattleSim.h"
#include "core/SaveFile.h"
#include "core/SceneId.h"
#include "core/Watch.h"
#include "platform/Backend.h"
#include "platform/Platform.h"
#include "shell/ProgramEntry.h"
#include "tests/shell/PrivateXServer.h"
#include "tests/support/Files.h"
#include "tests/support/VirtualPad.h"

using namespace xserver;

namespace {

// The pad, and what it does on which frame.
struct PadPlayer {
    int index = -1;
    SDL_Joystick* joystick = nullptr;
    long long frame = 0;
    struct Step {
        long long frame;
        std::function<void()> act;
    };
    std::vector<Step> steps;
    size_t next = 0;
    long long at = 30;  // the frame of the next step added
    bool placed = false;  // a unit stood on the field

    void Then(int afterFrames, std::function<void()> act) {
        at += afterFrames;
        steps.push_back({at, std::move(act)});
    }
    void Plug() {
        Then(0, [this] {
            joystick = testsupport::AttachVirtualPad(index);
        });
    }
    // A press of the button, held for a few frames, and time to answer.
    void Press(SDL_GameControllerButton button, int times = 1) {
        for (int i = 0; i < times; ++i) {
            Then(12, [this, button] { SDL_JoystickSetVirtualButton(joystick, button, 1); });
            Then(4, [this, button] { SDL_JoystickSetVirtualButton(joystick, button, 0); });
        }
    }
    void Wait(int frames) { Then(frames, [] {}); }
    void Close() {
        Then(0, [] {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        });
    }
    void OnFrame() {
        ++frame;
        if (gameWatch.battle != nullptr && CountPlaced(gameWatch.battle->roster) > 0) placed = true;
        while (next < steps.size() && steps[next].frame <= frame) steps[next++].act();
    }
    ~PadPlayer() {
        if (joystick != nullptr) SDL_JoystickClose(joystick);
        if (index >= 0) SDL_JoystickDetachVirtual(index);
    }
};

PadPlayer* player = nullptr;
void DriveThePad() { player->OnFrame(); }

TEST(SlowPadOnXServer, AVirtualPadPlaysFromTheTitleToASaveAndIntoABattle) {
    if (FindProgram("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed";
    const fs::path folder = testsupport::ScratchFolder();
    fs::create_directories(folder / "sav");
    PrivateXServer server(1280, 1024, folder);
    ASSERT_TRUE(server.Running()) << "Xvfb did not start";
    setenv("DISPLAY", server.Name().c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // No window manager gives the window the focus; SDL passes a pad's
    // input only to a window that has it, unless told.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);

    PadPlayer pad;
    pad.Plug();
    pad.Wait(30);
    // The title's new game, the only city, the welcome; the town menu's
    // game data (below the guild and customs), slot 1, back.
    pad.Press(SDL_CONTROLLER_BUTTON_A, 3);
    pad.Wait(20);
    pad.Press(SDL_CONTROLLER_BUTTON_A);
    pad.Wait(20);
    pad.Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN, 2);
    pad.Press(SDL_CONTROLLER_BUTTON_A);
    pad.Wait(20);
    pad.Press(SDL_CONTROLLER_BUTTON_A);
    pad.Wait(20);
    pad.Press(SDL_CONTROLLER_BUTTON_B);
    pad.Wait(20);
    // The guild (the menu's first), its greeting, both units, the start.
    pad.Press(SDL_CONTROLLER_BUTTON_A);
    pad.Wait(20);
    pad.Press(SDL_CONTROLLER_BUTTON_A, 2);
    pad.Wait(20);
    pad.Press(SDL_CONTROLLER_BUTTON_A);
    pad.Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    pad.Press(SDL_CONTROLLER_BUTTON_A);
    pad.Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN, 7);
    pad.Press(SDL_CONTROLLER_BUTTON_A);
    pad.Wait(40);
    // The first type, the cursor from the middle to a ground cell, A.
    pad.Press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    pad.Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    pad.Press(SDL_CONTROLLER_BUTTON_DPAD_UP, 4);
    pad.Press(SDL_CONTROLLER_BUTTON_A);
    pad.Wait(40);
    pad.Close();

    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    player = &pad;
    UseBackend(MakeWindowBackend());
    SetPresentHook(DriveThePad);
    const int result = GameMain();
    UseBackend(nullptr);
    player = nullptr;
    fs::current_path(previous);

    EXPECT_EQ(result, 0);
    EXPECT_GE(pad.next, pad.steps.size()) << "the game ended before the pad did";
    EXPECT_TRUE(pad.placed) << "a unit was placed in the battle";
    const std::string bytes = testsupport::ReadFile(folder / "sav" / SaveFileName(1));
    GameState saved;
    ASSERT_TRUE(DecodeSaveFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), saved))
        << "slot 1 was saved";
    EXPECT_EQ(saved.sceneId, SCENE_TOWN);
    EXPECT_EQ(saved.cityIndex, 0);
}

}  // namespace
