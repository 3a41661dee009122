// The player's volumes scale every volume the game sets, from the start and
// for every sound loaded; the game's icon is opaque at every size.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <vector>

#include "platform/GameIcon.h"
#include "platform/Headless.h"
#include "platform/Platform.h"
#include "platform/PlayerSettings.h"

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
    void SetUp() override {
        std::ofstream("sound.wav") << "RIFF";
        auto backend = std::make_unique<VolumeRecorder>(music, sounds);
        backend->SetKeepOpenAtScriptEnd(true);
        UseBackend(std::move(backend));
    }
    void TearDown() override {
        SetPlayerVolumes(100, 100);
        EndKit();
        UseBackend(nullptr);
    }
    std::vector<int> music, sounds;
};

TEST_F(PlayerVolumes, HalfMusicAndAFifthOfTheSoundsScaleTheGamesOwnVolumes) {
    SetPlayerVolumes(50, 20);
    ASSERT_EQ(InitKit(), 0);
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
    ASSERT_EQ(InitKit(), 0);
    SetMusicVolume(120);
    SetSoundVolume(77, LoadSoundFile("sound.wav"));
    EXPECT_EQ(music, (std::vector<int>{255, 120}));
    EXPECT_EQ(sounds, (std::vector<int>{255, 77}));

    SetPlayerVolumes(0, 0);
    SetMusicVolume(255);
    SetSoundVolume(255, LoadSoundFile("sound.wav"));
    EXPECT_EQ(music.back(), 0);
    EXPECT_EQ(sounds.back(), 0);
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
