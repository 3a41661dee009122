// The program entry on the headless backend: the caption, the exit codes and
// the shutdown when the window closes.
#include <gtest/gtest.h>

#include <memory>

#include "platform/headless/HeadlessBackend.h"
#include "platform/Platform.h"
#include "shell/ProgramEntry.h"

namespace {

ReplayScript Script(const char* text) {
    ReplayScript script;
    int line = 0;
    std::string message;
    EXPECT_TRUE(ParseReplayScript(text, script, line, message));
    return script;
}

TEST(ProgramEntry, CaptionEndsWithABlankAndClosingEndsTheProgram) {
    auto owned = std::make_unique<HeadlessBackend>(Script("frames 3\nquit\n"));
    HeadlessBackend& backend = *owned;
    UseBackend(std::move(owned));
    EXPECT_EQ(GameMain(), 0);
    EXPECT_EQ(backend.Caption(), "Karsolde ver1.02 ");
    EXPECT_TRUE(backend.ScriptFinished());
    EXPECT_EQ(PumpMessages(), -1);  // the kit was shut down
}

class FailingBackend : public HeadlessBackend {
public:
    FailingBackend() : HeadlessBackend(ReplayScript{}) {}
    bool Open(const std::string&, const WindowPlacement&) override { return false; }
};

TEST(ProgramEntry, PlatformThatCannotStartGivesMinusOne) {
    UseBackend(std::make_unique<FailingBackend>());
    EXPECT_EQ(GameMain(), -1);
    UseBackend(nullptr);
}

}  // namespace
