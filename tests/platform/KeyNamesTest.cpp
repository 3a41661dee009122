// Key names: every key the game reads has one name, read back to the same
// code; the replay script's key line and the headless backend's queue.
#include <gtest/gtest.h>

#include <string>

#include "platform/KeyNames.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessStart.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

// Walks a range of key codes and sends each name KeyName gives back through KeyFromName, then
// plays a replay script on the headless platform and drains its presses with ReadKeyPress. The
// script test depends on call order: start, pump, read, present, read, stop.
TEST(KeyNames, EveryKeyReadsBackToItsCode) {
    int named = 0;
    // The range runs on past F12, so an extra name given there would raise the count checked
    // below.
    for (int key = 1; key < KEY_F1 + 20; ++key) {
        const std::string name = KeyName(key);
        if (name.empty()) continue;
        ++named;
        EXPECT_EQ(KeyFromName(name), key) << name;
    }
    EXPECT_EQ(named, 26 + 10 + 12 + 4) << "letters, digits, F1-F12, Space, Esc, Return and Backspace";

    struct Case {
        const char* name;
        int key;
    };
    // A lone letter is accepted in lower case, but "space" does not match "Space".
    for (const Case& c : {Case{"p", 'P'}, Case{"Space", KEY_SPACE}, Case{"F12", KEY_F12},
                          Case{"space", KEY_NONE}, Case{"F13", KEY_NONE}, Case{"F0", KEY_NONE},
                          Case{"", KEY_NONE}, Case{"?", KEY_NONE}, Case{"Escape", KEY_NONE}}) {
        EXPECT_EQ(KeyFromName(c.name), c.key) << '"' << c.name << '"';
    }
}

TEST(KeyNames, ReplayKeysComeOutInOrderAfterTheirFrames) {
    StartHeadlessPlatform("key P\nframes 1\nkey 1\nkey F1\nframes 1\n");
    // The pump releases only the key before the first "frames 1"; '1' and F1 wait until
    // PresentFrame has passed that frame.
    PumpMessages();
    EXPECT_EQ(ReadKeyPress(), 'P');
    EXPECT_EQ(ReadKeyPress(), KEY_NONE);
    PresentFrame();
    EXPECT_EQ(ReadKeyPress(), '1');
    EXPECT_EQ(ReadKeyPress(), KEY_F1);
    EXPECT_EQ(ReadKeyPress(), KEY_NONE);
    StopHeadlessPlatform();
}

}  // namespace
