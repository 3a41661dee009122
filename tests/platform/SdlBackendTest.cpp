// The window backend through the platform operations, on SDL's dummy video
// driver with input pushed as SDL events: quick clicks, resting until a clock
// time, a virtual game controller, and the refusal to start without a display.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <sys/wait.h>

#include "platform/Backend.h"
#include "platform/KeyNames.h"
#include "platform/PadNames.h"
#include "platform/Platform.h"
#include "tests/support/VirtualPad.h"
#include "tests/support/Tier.h"

namespace {

struct SdlBackendTest : ::testing::Test {
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The dummy driver's window never has the focus, and SDL passes a
        // pad's input only to a window that has it, unless told.
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        UseBackend(MakeWindowBackend());
        ASSERT_EQ(InitKit(), 0);
    }
    void TearDown() override { EndKit(); }
};

void PushButton(Uint32 type, Uint8 button) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = 100;
    event.button.y = 100;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

void QuickClick(Uint8 button) {
    PushButton(SDL_MOUSEBUTTONDOWN, button);
    PushButton(SDL_MOUSEBUTTONUP, button);
}

TEST_F(SdlBackendTest, QuickClickBetweenTwoReadsIsSeenOnce) {
    ASSERT_EQ(PumpMessages(), 0);
    EXPECT_EQ(ReadMouseButtons(), 0);
    QuickClick(SDL_BUTTON_LEFT);
    // Pumped several times before anyone reads the buttons, as the battle
    // does between two ticks.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(PumpMessages(), 0);
    EXPECT_EQ(ReadMouseButtons(), MOUSE_LEFT);
    EXPECT_EQ(ReadMouseButtons(), MOUSE_LEFT);  // every reader of that pass sees it
    ASSERT_EQ(PumpMessages(), 0);
    EXPECT_EQ(ReadMouseButtons(), 0);  // and only that pass

    // A click that comes after the pass's last read waits for the next one.
    ASSERT_EQ(PumpMessages(), 0);
    EXPECT_EQ(ReadMouseButtons(), 0);
    QuickClick(SDL_BUTTON_RIGHT);
    ASSERT_EQ(PumpMessages(), 0);
    EXPECT_EQ(ReadMouseButtons(), MOUSE_RIGHT);
    ASSERT_EQ(PumpMessages(), 0);
    EXPECT_EQ(ReadMouseButtons(), 0);
}

void PushText(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, text, sizeof event.text.text);
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

void PushKey(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

// Typed text and Backspace reach the program only while a tool has text
// input on; the game, which never turns it on, sees neither.
TEST_F(SdlBackendTest, TextAndBackspaceOnlyWhileTextInputIsOn) {
    PushText("x");
    PushKey(SDLK_BACKSPACE);
    ASSERT_EQ(PumpMessages(), 0);
    EXPECT_EQ(ReadTextInput(), "");
    EXPECT_EQ(ReadKeyPress(), KEY_NONE);

    ASSERT_EQ(StartTextInput(), 0);
    PushText("峠");
    PushText("の");
    PushKey(SDLK_BACKSPACE);
    ASSERT_EQ(PumpMessages(), 0);
    EXPECT_EQ(ReadTextInput(), "峠");
    EXPECT_EQ(ReadTextInput(), "の");
    EXPECT_EQ(ReadTextInput(), "");
    EXPECT_EQ(ReadKeyPress(), KEY_BACKSPACE);

    // Turned off, what was typed and not read is dropped.
    PushText("y");
    ASSERT_EQ(PumpMessages(), 0);
    ASSERT_EQ(StopTextInput(), 0);
    EXPECT_EQ(ReadTextInput(), "");
}

TEST_F(SdlBackendTest, HeldButtonReadsDownUntilReleased) {
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    for (int pass = 0; pass < 3; ++pass) {
        ASSERT_EQ(PumpMessages(), 0);
        EXPECT_EQ(ReadMouseButtons(), MOUSE_LEFT) << pass;
    }
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    ASSERT_EQ(PumpMessages(), 0);
    EXPECT_EQ(ReadMouseButtons(), 0);
    // Reading the position never uses up a click.
    QuickClick(SDL_BUTTON_LEFT);
    ASSERT_EQ(PumpMessages(), 0);
    int x = 0, y = 0;
    ReadMousePosition(&x, &y);
    EXPECT_EQ(ReadMouseButtons(), MOUSE_LEFT);
}

// Resting never wakes early and never oversleeps by far; how close to the
// due millisecond it wakes is measured by bench/idle_ticks.
TEST_F(SdlBackendTest, IdleUntilClockNeverWakesEarly) {
    for (int step : {3, 7, 20}) {
        const int due = ReadProcessClock() + step;
        IdleUntilClock(due);
        const int now = ReadProcessClock();
        EXPECT_GE(now, due) << step;
        EXPECT_LT(now, due + 1000) << step;
    }
    // A time long past or far ahead never keeps the loop for long.
    const int before = ReadProcessClock();
    IdleUntilClock(before - 100);
    IdleUntilClock(before + 1000000);
    EXPECT_LT(ReadProcessClock() - before, 1000);
}

// SDL's virtual controller, plugged in and pulled out while the window is
// open, as a pad in the player's hand would be.
class VirtualPad {
public:
    // vendor and product as USB numbers them (0: none).
    explicit VirtualPad(Uint16 vendor = 0, Uint16 product = 0) {
        joystick_ = testsupport::AttachVirtualPad(index_, vendor, product);
    }
    ~VirtualPad() { Unplug(); }
    bool Plugged() const { return joystick_ != nullptr; }
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    }
    void Axis(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick_, axis, value);
    }
    void Unplug() {
        if (joystick_ == nullptr) return;
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        SDL_JoystickDetachVirtual(index_);
    }

private:
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

// What the pad did over a few pumps: SDL may take a pump or two to pass a
// virtual pad's change on.
std::vector<PadEvent> PumpedPadEvents() {
    std::vector<PadEvent> events;
    for (int pump = 0; pump < 4; ++pump) {
        EXPECT_EQ(PumpMessages(), 0);
        SDL_Delay(2);
        for (PadEvent event; ReadPadEvent(&event);) events.push_back(event);
    }
    return events;
}

TEST_F(SdlBackendTest, APadPluggedInPlaysAndPulledOutIsDropped) {
    EXPECT_EQ(PumpedPadEvents(), std::vector<PadEvent>{});
    auto pad = std::make_unique<VirtualPad>();
    ASSERT_TRUE(pad->Plugged()) << SDL_GetError();
    using E = PadEvent;
    using Events = std::vector<PadEvent>;
    EXPECT_EQ(PumpedPadEvents(), (Events{{E::Connected, PAD_NONE, 0}}));
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE) << "a pad plugged in is not yet played";
    // A virtual pad's trigger rests in the middle of its axis.
    pad->Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    EXPECT_EQ(PumpedPadEvents(), Events{});

    pad->Button(SDL_CONTROLLER_BUTTON_A, true);
    pad->Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    EXPECT_EQ(PumpedPadEvents(), (Events{{E::ButtonDown, PAD_A, 0}, {E::ButtonDown, PAD_LEFT, 0}}));
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE) << "the pointer hides while the pad plays";
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    ASSERT_EQ(SDL_PushEvent(&motion), 1);
    ASSERT_EQ(PumpMessages(), 0);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE) << "and comes back as the mouse moves";
    pad->Button(SDL_CONTROLLER_BUTTON_A, false);
    pad->Button(SDL_CONTROLLER_BUTTON_START, true);
    pad->Button(SDL_CONTROLLER_BUTTON_GUIDE, true);  // not the game's
    EXPECT_EQ(PumpedPadEvents(), (Events{{E::ButtonUp, PAD_A, 0}, {E::ButtonDown, PAD_START, 0}}));
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, 20000);
    pad->Axis(SDL_CONTROLLER_AXIS_RIGHTX, 20000);  // nor the right stick
    EXPECT_EQ(PumpedPadEvents(), (Events{{E::Axis, PAD_AXIS_LEFT_Y, 20000}}));

    // A trigger is a button past half its travel, and stays down until it
    // is nearly let go.
    for (const auto& [raw, events] : std::vector<std::pair<Sint16, Events>>{
             {-20000, {}},
             {20000, {{E::ButtonDown, PAD_RIGHT_TRIGGER, 0}}},
             {-10000, {}},
             {-32768, {{E::ButtonUp, PAD_RIGHT_TRIGGER, 0}}},
         }) {
        pad->Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, raw);
        EXPECT_EQ(PumpedPadEvents(), events) << raw;
    }

    // Pulled out: what was held is let go first.
    pad.reset();
    const Events gone = PumpedPadEvents();
    ASSERT_FALSE(gone.empty());
    EXPECT_EQ(gone.back(), (PadEvent{E::Removed, PAD_NONE, 0}));
    EXPECT_EQ(ReadPadLabels(), PAD_LABELS_XBOX);
    // Another one is taken as the first was, without a restart; this one a
    // DualShock 4, with PlayStation labels.
    pad = std::make_unique<VirtualPad>(0x054c, 0x09cc);
    ASSERT_TRUE(pad->Plugged()) << SDL_GetError();
    EXPECT_EQ(PumpedPadEvents(), (Events{{E::Connected, PAD_NONE, 0}}));
    EXPECT_EQ(ReadPadLabels(), PAD_LABELS_PLAYSTATION);
    pad->Button(SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_EQ(PumpedPadEvents(), (Events{{E::ButtonDown, PAD_B, 0}}));
}

// The player's line for SDL's pad database (the settings' pad_mapping)
// joins it as the window opens; a damaged one is only told on stderr.
TEST(SdlPadMapping, ThePlayersLineJoinsSdlsDatabase) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const char* guid = "030000004b6172736f6c646500000000";  // no pad's
    struct Case {
        std::string mapping;
        bool taken;
    };
    for (const Case& c :
         {Case{"not a mapping", false},
          Case{std::string(guid) + ",Karsolde Test Pad,a:b0,b:b1,x:b2,y:b3,start:b7,platform:Linux",
               true}}) {
        PlayerSettings player;
        player.padMapping = c.mapping;
        UseBackend(MakeWindowBackend(), player);
        ASSERT_EQ(InitKit(), 0) << c.mapping;
        char* known = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
        EXPECT_EQ(known != nullptr && std::string(known).find("Karsolde Test Pad") != std::string::npos,
                  c.taken)
            << c.mapping;
        SDL_free(known);
        EndKit();
    }
}

// The game started without a display and without a chosen video driver
// says so and ends as a failed start, exit status 1.
TEST(SlowSdlBackendStart, NoDisplayIsAFailedStart) {
    const std::string command = "cd " + testsupport::BuildFolder().string() +
                                " && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "
                                "SDL_AUDIODRIVER=dummy timeout 20 ./karsolde 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(output.find("no display"), std::string::npos) << output;
}

}  // namespace
