// The player's volumes scale every volume the game sets, from the start and
// for every sound loaded; the player's window reaches the backend, and no
// backend is no window; the game's icon is opaque at every size.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <vector>

#include "platform/render/GameIcon.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/Platform.h"
#include "platform/system/PlayerSettings.h"

namespace {

// Records the volumes the platform hands to the backend.
class VolumeRecorder : public HeadlessBackend {
public:
    explicit VolumeRecorder(std::vector<int>& music, std::vector<int>& sounds)
        : HeadlessBackend(ReplayScript{}), music_(music), sounds_(sounds) {}
    void SetMusicVolume(int volume) override { music_.push_back(volume); }
    void SetSoundVolume(int, int volume) override { sounds_.push_back(volume); }

private:
    std::vector<int>& music_;
    std::vector<int>& sounds_;
};

struct PlayerVolumes : ::testing::Test {
    void SetUp() override { std::ofstream("sound.wav") << "RIFF"; }
    // A recording backend in place with the player's volumes, the kit open.
    void Start(int musicPercent, int soundPercent) {
        auto backend = std::make_unique<VolumeRecorder>(music, sounds);
        backend->SetKeepOpenAtScriptEnd(true);
        PlayerSettings player;
        player.musicPercent = musicPercent;
        player.soundPercent = soundPercent;
        UseBackend(std::move(backend), player);
        ASSERT_EQ(InitKit(), 0);
    }
    void TearDown() override {
        EndKit();
        UseBackend(nullptr);
    }
    std::vector<int> music, sounds;
};

TEST_F(PlayerVolumes, HalfMusicAndAFifthOfTheSoundsScaleTheGamesOwnVolumes) {
    Start(50, 20);
    SetMusicVolume(120);
    SetMusicVolume(999);  // the game's volumes stay clamped to 255 first
    const int sound = LoadSoundFile("sound.wav");
    ASSERT_NE(sound, -1);
    SetSoundVolume(200, sound);
    PlaySoundFileOnce("sound.wav", PLAY_BACKGROUND);
    EXPECT_EQ(music, (std::vector<int>{127, 60, 127}));    // from the start, then scaled
    EXPECT_EQ(sounds, (std::vector<int>{51, 40, 51}));     // every loaded sound starts scaled
}

TEST_F(PlayerVolumes, FullVolumeChangesNothingAndMuteSilencesAll) {
    Start(100, 100);
    SetMusicVolume(120);
    SetSoundVolume(77, LoadSoundFile("sound.wav"));
    EXPECT_EQ(music, (std::vector<int>{255, 120}));
    EXPECT_EQ(sounds, (std::vector<int>{255, 77}));

    Start(0, 0);
    SetMusicVolume(255);
    SetSoundVolume(255, LoadSoundFile("sound.wav"));
    EXPECT_EQ(music.back(), 0);
    EXPECT_EQ(sounds.back(), 0);
}

// The window the player placed reaches the backend when the kit opens, and
// where it was at the close reaches the next open.
class PlacementRecorder : public HeadlessBackend {
public:
    explicit PlacementRecorder(std::vector<WindowPlacement>& opened)
        : HeadlessBackend(ReplayScript{}), opened_(opened) {}
    bool Open(const std::string& caption, const WindowPlacement& window) override {
        opened_.push_back(window);
        return HeadlessBackend::Open(caption, window);
    }
    WindowPlacement ClosedWindow() const override { return moved; }
    WindowPlacement moved;

private:
    std::vector<WindowPlacement>& opened_;
};

TEST(PlayerWindow, OpensWhereThePlayerPlacedItAndAgainWhereItClosed) {
    std::vector<WindowPlacement> opened;
    auto owned = std::make_unique<PlacementRecorder>(opened);
    PlacementRecorder& backend = *owned;
    backend.SetKeepOpenAtScriptEnd(true);
    PlayerSettings player;
    player.window = {true, 30, 40, 1280, 960, false, false};
    backend.moved = {true, 500, 60, 800, 600, true, false};
    UseBackend(std::move(owned), player);
    ASSERT_EQ(InitKit(), 0);
    EndKit();
    ASSERT_EQ(InitKit(), 0);
    EndKit();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_TRUE(opened[0].placed);
    EXPECT_EQ(opened[0].x, 30);
    EXPECT_EQ(opened[0].width, 1280);
    EXPECT_FALSE(opened[0].fullscreen);
    EXPECT_EQ(opened[1].x, 500);
    EXPECT_EQ(opened[1].width, 800);
    EXPECT_TRUE(opened[1].fullscreen);
    UseBackend(nullptr);
    EXPECT_EQ(InitKit(), -1);  // no backend was chosen: the kit opens nothing
}

TEST(GameIcon, EverySizeIsOpaqueAndShowsMoreThanOneColour) {
    for (int size : {16, 48, 256}) {
        const std::vector<uint32_t> pixels = DrawGameIcon(size);
        ASSERT_EQ(pixels.size(), static_cast<size_t>(size * size));
        std::set<uint32_t> colours;
        for (uint32_t pixel : pixels) {
            EXPECT_EQ(pixel >> 24, 0xFFu);
            colours.insert(pixel);
        }
        EXPECT_GT(colours.size(), 8u) << size;
    }
    EXPECT_TRUE(DrawGameIcon(0).empty());
}

}  // namespace
