// The log of a start: each warning also on standard error, the file written
// anew at each start, bounded, and never a pipe or device in its place.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/system/ProgramLog.h"
#include "tests/support/Files.h"

namespace fs = std::filesystem;

namespace {

TEST(ProgramLog, WarningsGoToStandardErrorAndTheLogWrittenAnewEachStart) {
    const fs::path file = testsupport::ScratchFolder() / "config" / "karsolde.log";
    testing::internal::CaptureStderr();
    OpenProgramLog(file, "first start");
    LogWarning("a warning");
    LogNote("a note for the log alone");
    CloseProgramLog();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "karsolde: a warning\n");
    EXPECT_EQ(testsupport::ReadFile(file), "first start\nkarsolde: a warning\na note for the log alone\n");

    OpenProgramLog(file, "second start");
    CloseProgramLog();
    EXPECT_EQ(testsupport::ReadFile(file), "second start\n");
}

TEST(ProgramLog, TheLogNeverGrowsPastItsBound) {
    const fs::path file = testsupport::ScratchFolder() / "karsolde.log";
    OpenProgramLog(file, "start");
    testing::internal::CaptureStderr();
    const std::string line(1000, 'x');
    for (int i = 0; i < 200; ++i) LogWarning(line);
    testing::internal::GetCapturedStderr();
    CloseProgramLog();
    const std::string text = testsupport::ReadFile(file);
    EXPECT_LE(text.size(), kMaxLogBytes + 100);
    EXPECT_GE(text.size(), kMaxLogBytes - 1100);
    EXPECT_EQ(text.substr(text.size() - 52), "karsolde: further messages are left out of this log\n");
}

TEST(ProgramLog, APipeInTheLogsPlaceIsLeftAlone) {
    const fs::path file = testsupport::ScratchFolder() / "karsolde.log";
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    OpenProgramLog(file, "start");  // would wait for a reader if it opened the pipe
    testing::internal::CaptureStderr();
    LogWarning("still on standard error");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "karsolde: still on standard error\n");
    CloseProgramLog();
    EXPECT_TRUE(fs::is_fifo(file));
}

}  // namespace
