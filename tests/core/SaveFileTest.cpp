// Save files on disk: the binding 353-byte layout, the checks that keep a
// record the game cannot run from being loaded, only regular files read, and
// the save that never loses the old file.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "core/SaveFile.h"
#include "tests/platform/TwoWriters.h"
#include "tests/support/Files.h"

namespace fs = std::filesystem;
using namespace testsupport;

namespace {

// A fresh, empty scratch folder per test.
class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override { folder = ScratchFolder(); }
    fs::path folder;
};
// The same, for the racing processes of the slow tier.
class SlowSaveFileTest : public SaveFileTest {};

GameState SampleState() {
    GameState state = NewGameState();
    state.sceneId = 2;
    state.rank = 4;
    state.money = 123456;
    state.cityIndex = 3;
    state.townStep = 1;
    state.unitStock[17] = 99;
    state.sortie[0] = 0;
    state.sortie[1] = 17;
    state.permit[3] = 1;
    state.visited[3] = 1;
    state.clearCount = 2;
    return state;
}

// Writes `state` to `file` and reads the file back into a cleared record:
// true when both went through and the record came back byte for byte.
bool RoundTrips(const fs::path& file, const GameState& state) {
    if (!WriteSaveFile(file, state)) return false;
    GameState read;
    ResetGameState(read);
    return ReadSaveFile(file, read) && std::memcmp(&read, &state, sizeof state) == 0;
}

int32_t ReadInt(const std::string& bytes, size_t offset) {
    int32_t value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

}  // namespace

TEST(SaveFileName, IsTheTwoDigitSlotNumberAndTheExtension) {
    EXPECT_EQ(SaveFileName(1), "01.sav");
    EXPECT_EQ(SaveFileName(8), "08.sav");
}

TEST_F(SaveFileTest, WritesTheBindingLayoutAndCreatesTheFolder) {
    const fs::path file = folder / "sav" / "01.sav";
    const GameState state = SampleState();
    ASSERT_TRUE(WriteSaveFile(file, state));

    const std::string bytes = ReadFile(file);
    ASSERT_EQ(bytes.size(), 353u);
    double version;
    std::memcpy(&version, bytes.data(), sizeof version);
    EXPECT_EQ(version, 1.02);
    EXPECT_EQ(bytes[8], ' ');
    EXPECT_EQ(std::memcmp(bytes.data() + 9, &state, 344), 0);
    // A few fields at their binding offsets (record offset + 9).
    EXPECT_EQ(ReadInt(bytes, 9 + 12), 2);        // sceneId
    EXPECT_EQ(ReadInt(bytes, 9 + 20), 123456);   // money
    EXPECT_EQ(ReadInt(bytes, 9 + 44 + 17 * 4), 99);  // unitStock[17]
    EXPECT_EQ(ReadInt(bytes, 9 + 340), 2);       // clearCount
    // Nothing else is left behind in the folder.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder / "sav")) ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(SaveFileTest, ReadsBackWhatWasWrittenByteForByte) {
    EXPECT_TRUE(RoundTrips(folder / "05.sav", SampleState()));
}

TEST_F(SaveFileTest, SavingOverASlotReplacesTheWholeFile) {
    const fs::path file = folder / "02.sav";
    WriteFile(file, std::string(1000, 'x'));  // longer than a save file
    const GameState state = SampleState();
    ASSERT_TRUE(WriteSaveFile(file, state));
    EXPECT_EQ(ReadFile(file), EncodeSaveFile(state));
}

// A full disk, as a child process with a file size limit meets it: the save
// reports failure, the old slot is kept byte for byte and no temporary file
// is left behind.
TEST_F(SaveFileTest, ASaveOnAFullDiskFailsAndLeavesTheOldFileAsItWas) {
    const fs::path file = folder / "03.sav";
    GameState old = SampleState();
    old.money = 777;
    ASSERT_TRUE(WriteSaveFile(file, old));
    const std::string before = ReadFile(file);

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit full{100, 100};
        setrlimit(RLIMIT_FSIZE, &full);
        GameState changed = SampleState();
        changed.money = 999;
        _exit(WriteSaveFile(file, changed) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save reported success";
    EXPECT_EQ(ReadFile(file), before);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++files;
    EXPECT_EQ(files, 1);
}

// A save stopped half way, in a child process whose file size limit stops
// its first write: killed there (as by kill -9), or held there alive (the
// child tells `ready` and waits, as a writer on a stalled disk would).
enum class HalfWay { Killed, Held };
int gReadyFd = -1;
HalfWay gHalfWay = HalfWay::Killed;

void StopHalfWay(int) {
    if (gHalfWay == HalfWay::Killed) raise(SIGKILL);
    [[maybe_unused]] const ssize_t told = write(gReadyFd, "x", 1);
    for (;;) pause();
}

pid_t SaveStoppedHalfWay(const fs::path& file, HalfWay how) {
    int ready[2];
    if (pipe(ready) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        gReadyFd = ready[1];
        gHalfWay = how;
        std::signal(SIGXFSZ, StopHalfWay);
        const rlimit none{0, 0};
        setrlimit(RLIMIT_FSIZE, &none);
        WriteSaveFile(file, SampleState());
        _exit(1);
    }
    close(ready[1]);
    char told = 0;
    if (child > 0) {
        if (how == HalfWay::Killed) waitpid(child, nullptr, 0);
        else if (read(ready[0], &told, 1) != 1) told = 0;
    }
    close(ready[0]);
    return how == HalfWay::Held && told != 'x' ? -1 : child;
}

// The temporary files beside `file` (named as the save names them).
std::vector<fs::path> TemporariesOf(const fs::path& file) {
    std::vector<fs::path> found;
    const std::string start = file.filename().string() + ".tmp.";
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        if (entry.path().filename().string().rfind(start, 0) == 0) found.push_back(entry.path());
    }
    return found;
}

void Age(const fs::path& path) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(2));
}

// A save clears the temporary files of the slots that saves killed half way
// left behind, once they have rested a minute and their writer is gone:
// another instance may be saving this folder now, for however long its
// disk takes. Nothing else in the folder is touched, however alike.
TEST_F(SaveFileTest, ASaveClearsWhatKilledSavesLeftAndNothingElse) {
    ASSERT_GT(SaveStoppedHalfWay(folder / "03.sav", HalfWay::Killed), 0);
    const std::vector<fs::path> killed = TemporariesOf(folder / "03.sav");
    ASSERT_EQ(killed.size(), 1u);
    Age(killed[0]);
    ASSERT_GT(SaveStoppedHalfWay(folder / "05.sav", HalfWay::Killed), 0);
    const std::vector<fs::path> young = TemporariesOf(folder / "05.sav");
    ASSERT_EQ(young.size(), 1u);
    const pid_t writer = SaveStoppedHalfWay(folder / "06.sav", HalfWay::Held);
    ASSERT_GT(writer, 0);
    const std::vector<fs::path> held = TemporariesOf(folder / "06.sav");
    ASSERT_EQ(held.size(), 1u);
    Age(held[0]);

    std::vector<fs::path> alike;
    for (const char* name : {"03.sav.tmp.ABCDE", "03.sav.tmp.ABCDEFG", "03.sav.tmp.ABC-EF",
                             "03.sav.tmp.ABCDEF.keep", "03.sav.tmpABCDEF", "notes.tmp.ABCDEF",
                             "09.sav.tmp.ABCDEF", "03.sav.bak", "target"}) {
        alike.push_back(folder / name);
        WriteFile(alike.back(), "mine");
        Age(alike.back());
    }
    alike.push_back(folder / "04.sav.tmp.ABCDEF");
    fs::create_directory(alike.back());
    Age(alike.back());
    alike.push_back(folder / "07.sav.tmp.ABCDEF");
    fs::create_symlink("target", alike.back());

    ASSERT_TRUE(WriteSaveFile(folder / "01.sav", SampleState()));
    EXPECT_FALSE(fs::exists(killed[0]));
    EXPECT_TRUE(fs::exists(young[0]));
    EXPECT_TRUE(fs::exists(held[0])) << "taken from under a writer still at work";
    for (const fs::path& path : alike) EXPECT_TRUE(fs::exists(fs::symlink_status(path))) << path;
    EXPECT_EQ(ReadFile(folder / "target"), "mine");

    // Once its writer is gone, the held file is left over like the others.
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
    ASSERT_TRUE(WriteSaveFile(folder / "02.sav", SampleState()));
    EXPECT_FALSE(fs::exists(held[0]));
    EXPECT_TRUE(fs::exists(young[0]));
    for (const fs::path& path : alike) EXPECT_TRUE(fs::exists(fs::symlink_status(path))) << path;
}

// Two instances of the game saving one slot at the same time, as two real
// processes, while a third party keeps reading it: every read finds one of
// the two complete saves, never a short or empty file, and no save fails.
TEST_F(SlowSaveFileTest, TwoProcessesSavingOneSlotNeverLeaveItDamaged) {
    const fs::path file = folder / "01.sav";
    GameState states[2] = {SampleState(), SampleState()};
    states[0].money = 1111;
    states[1].money = 2222;
    ASSERT_TRUE(WriteSaveFile(file, states[0]));
    const std::string complete[2] = {EncodeSaveFile(states[0]), EncodeSaveFile(states[1])};

    const TwoWritersOutcome outcome =
        RaceTwoWriters(file, [&](int w) { return WriteSaveFile(file, states[w]); }, complete);
    EXPECT_EQ(outcome.failedWriters, 0) << "a save failed";
    EXPECT_EQ(outcome.damaged, 0) << "of " << outcome.reads << " reads";
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++files;
    EXPECT_EQ(files, 1) << "temporary files were left behind";
}

TEST_F(SaveFileTest, ASaveFolderThatIsAFileFailsQuietly) {
    WriteFile(folder / "sav", "not a folder");
    EXPECT_FALSE(WriteSaveFile(folder / "sav" / "01.sav", SampleState()));
    EXPECT_EQ(ReadFile(folder / "sav"), "not a folder");
}

TEST_F(SaveFileTest, WorksInAFolderPathLongerThan260Characters) {
    fs::path deep = folder;
    while (deep.string().size() < 400) deep /= std::string(60, 'd');
    ASSERT_TRUE(RoundTrips(deep / "sav" / "01.sav", SampleState()));
}

TEST_F(SaveFileTest, AMissingFileIsNotRead) {
    GameState state = SampleState();
    const GameState before = state;
    EXPECT_FALSE(ReadSaveFile(folder / "04.sav", state));
    EXPECT_EQ(std::memcmp(&state, &before, sizeof state), 0);
}

TEST_F(SaveFileTest, OnlyARegularFileIsReadAndAPipeNeverBlocks) {
    ASSERT_EQ(::mkfifo((folder / "01.sav").c_str(), 0600), 0);
    fs::create_directory(folder / "02.sav");
    WriteFile(folder / "03.sav", EncodeSaveFile(SampleState()));
    fs::create_symlink("03.sav", folder / "04.sav");
    fs::create_symlink("01.sav", folder / "05.sav");
    ::alarm(20);  // a read that blocks ends the test run instead of hanging it
    for (const char* name : {"01.sav", "02.sav", "05.sav"}) {
        GameState state = SampleState();
        const GameState before = state;
        EXPECT_FALSE(ReadSaveFile(folder / name, state)) << name;
        EXPECT_EQ(std::memcmp(&state, &before, sizeof state), 0) << name;
    }
    GameState read;
    ResetGameState(read);
    EXPECT_TRUE(ReadSaveFile(folder / "04.sav", read)) << "a link to a save file";
    ::alarm(0);

    // Saving replaces the pipe with a save file.
    EXPECT_TRUE(RoundTrips(folder / "01.sav", SampleState()));
}

TEST_F(SaveFileTest, AShortFileIsUnreadableAndChangesNothing) {
    const std::string full = EncodeSaveFile(SampleState());
    for (size_t size : {size_t{0}, size_t{8}, size_t{9}, size_t{300}, size_t{352}}) {
        WriteFile(folder / "06.sav", full.substr(0, size));
        GameState state;
        ResetGameState(state);
        const GameState before = state;
        EXPECT_FALSE(ReadSaveFile(folder / "06.sav", state)) << size << " bytes";
        EXPECT_EQ(std::memcmp(&state, &before, sizeof state), 0) << size << " bytes";
    }
}

TEST_F(SaveFileTest, BytesAfterTheRecordAreIgnored) {
    const GameState state = SampleState();
    WriteFile(folder / "07.sav", EncodeSaveFile(state) + "trailing");
    GameState read;
    ResetGameState(read);
    ASSERT_TRUE(ReadSaveFile(folder / "07.sav", read));
    EXPECT_EQ(std::memcmp(&read, &state, sizeof state), 0);
}

TEST(SaveFileHeader, IsNotChecked) {
    // Files of other versions load as long as their record is usable.
    std::string bytes = EncodeSaveFile(SampleState());
    std::memset(bytes.data(), 0xAB, 9);
    GameState read;
    ResetGameState(read);
    EXPECT_TRUE(DecodeSaveFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), read));
    EXPECT_EQ(read.money, 123456);
}

// Each case puts one field just outside (or just inside) what the game can
// run; values the game plays on with harmlessly load as they are.
struct FieldCase {
    const char* name;
    void (*change)(GameState&);
    bool loadable;
};

class SaveFileFields : public ::testing::TestWithParam<FieldCase> {};

TEST_P(SaveFileFields, OnlyRecordsTheGameCanRunLoad) {
    GameState state = SampleState();
    GetParam().change(state);
    const std::string bytes = EncodeSaveFile(state);
    GameState read;
    ResetGameState(read);
    const GameState before = read;
    const bool loaded =
        DecodeSaveFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), read);
    EXPECT_EQ(loaded, GetParam().loadable);
    EXPECT_EQ(IsLoadableGameState(state), GetParam().loadable);
    if (loaded) {
        EXPECT_EQ(std::memcmp(&read, &state, sizeof read), 0) << "loaded as it is";
    } else {
        EXPECT_EQ(std::memcmp(&read, &before, sizeof read), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Limits, SaveFileFields,
    ::testing::Values(
        FieldCase{"SceneTitle", [](GameState& s) { s.sceneId = 0; }, true},
        FieldCase{"SceneEnding", [](GameState& s) { s.sceneId = 8; }, true},
        FieldCase{"SceneFiveIsNoMode", [](GameState& s) { s.sceneId = 5; }, false},
        FieldCase{"SceneNine", [](GameState& s) { s.sceneId = 9; }, false},
        FieldCase{"SceneNegative", [](GameState& s) { s.sceneId = -1; }, false},
        FieldCase{"RankTen", [](GameState& s) { s.rank = 10; }, true},
        FieldCase{"RankEleven", [](GameState& s) { s.rank = 11; }, false},
        FieldCase{"RankNegative", [](GameState& s) { s.rank = -1; }, false},
        FieldCase{"CityTen", [](GameState& s) { s.cityIndex = 10; }, true},
        FieldCase{"CityEleven", [](GameState& s) { s.cityIndex = 11; }, false},
        FieldCase{"CityNegative", [](GameState& s) { s.cityIndex = -1; }, false},
        FieldCase{"MoneyZero", [](GameState& s) { s.money = 0; }, true},
        FieldCase{"MoneyAtTheLimit", [](GameState& s) { s.money = 9999999; }, true},
        FieldCase{"MoneyAboveTheLimit", [](GameState& s) { s.money = 10000000; }, true},
        FieldCase{"MoneyNegative", [](GameState& s) { s.money = -1; }, true},
        FieldCase{"Stock99", [](GameState& s) { s.unitStock[59] = 99; }, true},
        FieldCase{"Stock100", [](GameState& s) { s.unitStock[59] = 100; }, true},
        FieldCase{"StockNegative", [](GameState& s) { s.unitStock[0] = -1; }, true},
        FieldCase{"SortieLastType", [](GameState& s) { s.sortie[7] = 59; }, true},
        FieldCase{"SortieSixty", [](GameState& s) { s.sortie[7] = 60; }, false},
        FieldCase{"SortieMinusTwo", [](GameState& s) { s.sortie[0] = -2; }, false},
        FieldCase{"PermitTwo", [](GameState& s) { s.permit[10] = 2; }, true},
        FieldCase{"VisitedBlank", [](GameState& s) { s.visited[0] = 0x20; }, true},
        FieldCase{"MoneyMost", [](GameState& s) { s.money = INT32_MAX; }, true},
        FieldCase{"BaseResourcesMost", [](GameState& s) { s.baseResources = INT32_MAX; }, true},
        FieldCase{"ClearCountMost", [](GameState& s) { s.clearCount = INT32_MAX; }, true},
        // Fields the game sets itself before reading them are not checked.
        FieldCase{"TownStepAnything", [](GameState& s) { s.townStep = -77; }, true},
        FieldCase{"GuildStepAnything", [](GameState& s) { s.guildStep = 12345; }, true},
        FieldCase{"PaddingAnything", [](GameState& s) { s.padding2[1] = 0xFF; }, true}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return info.param.name; });
