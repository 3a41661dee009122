// Listens to the generated music and effects by measurement: the MIDI pieces
// rendered with the game's synthesiser (FluidSynth with the TimGM6mb sound
// font, no sound card), the Ogg tracks decoded, the effects read as samples.
//
// Levels are RMS in dB of full scale, as the game plays them: MIDI through
// FluidSynth at gain 1.2 (SDL_mixer's gain at full music volume) with its
// reverb and chorus on, Ogg and WAV samples as they are.
#include <fluidsynth.h>
#include <vorbis/vorbisfile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/tools/GeneratedAssets.h"

namespace {

constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
// One loudness for every piece of music, at full music volume.
constexpr double kMusicTargetDb = -20.0;
constexpr double kMusicToleranceDb = 2.0;
// The game plays music at volume 120 of 255 and effects at full volume.
const double kGameMusicDb = 20 * std::log10(120.0 / 255.0);

// Samples of every channel, interleaved: the RMS of all of them is the
// power average of the channels.
struct Samples {
    int rate = 0, channels = 1;
    std::vector<float> mono;  // interleaved when channels > 1
    double Seconds() const { return double(mono.size()) / channels / rate; }
};

double Db(double x) { return 20 * std::log10(std::max(x, 1e-9)); }

double RmsDb(const std::vector<float>& s, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = from; i < from + count; ++i) sum += double(s[i]) * s[i];
    return Db(std::sqrt(sum / double(std::max<size_t>(count, 1))));
}

double RmsDb(const std::vector<float>& s) { return RmsDb(s, 0, s.size()); }

// The mono sum (L + R) / 2 of stereo samples, what one speaker plays.
std::vector<float> MonoSum(const Samples& s) {
    if (s.channels == 1) return s.mono;
    std::vector<float> sum;
    for (size_t i = 0; i + 1 < s.mono.size(); i += 2) sum.push_back((s.mono[i] + s.mono[i + 1]) / 2);
    return sum;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

enum class Effects { On, Off };

// One pass of the piece, up to its last tick, as the game's synthesiser
// plays it (reverb and chorus on), or dry.
Samples RenderMidi(const fs::path& file, Effects effects = Effects::On) {
    Samples out;
    out.rate = 44100;
    out.channels = 2;
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", out.rate);
    fluid_settings_setnum(settings, "synth.gain", 1.2);
    fluid_settings_setint(settings, "synth.reverb.active", effects == Effects::On);
    fluid_settings_setint(settings, "synth.chorus.active", effects == Effects::On);
    fluid_synth_t* synth = new_fluid_synth(settings);
    fluid_player_t* player = nullptr;
    if (fluid_synth_sfload(synth, kSoundFont, 1) != FLUID_FAILED) {
        player = new_fluid_player(synth);
        fluid_player_add(player, file.c_str());
        fluid_player_play(player);
        float left[512], right[512];
        // The file is read on the first block; the tick count is known from then on.
        while (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING &&
               (out.mono.empty() || fluid_player_get_current_tick(player) < fluid_player_get_total_ticks(player))) {
            fluid_synth_write_float(synth, 512, left, 0, 1, right, 0, 1);
            for (int i = 0; i < 512; ++i) out.mono.insert(out.mono.end(), {left[i], right[i]});
        }
        delete_fluid_player(player);
    }
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return out;
}

Samples DecodeOgg(const fs::path& file) {
    Samples out;
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) return out;
    const vorbis_info* info = ov_info(&vf, -1);
    out.rate = int(info->rate);
    out.channels = info->channels;
    float** pcm;
    int section;
    long n;
    while ((n = ov_read_float(&vf, &pcm, 4096, &section)) > 0)
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < out.channels; ++c) out.mono.push_back(pcm[c][i]);
    ov_clear(&vf);
    return out;
}

// 16-bit mono PCM, as the generator writes it (the header is checked elsewhere).
Samples ReadWav(const fs::path& file) {
    Samples out;
    Bytes b = ReadFileBytes(file);
    if (b.size() < 44) return out;
    out.rate = int(LE(b, 24, 4));
    for (size_t i = 44; i + 1 < b.size(); i += 2) out.mono.push_back(float(int16_t(LE(b, i, 2))) / 32768.0f);
    return out;
}

}  // namespace

// Every piece plays at one loudness on two speakers (the power of both
// channels) and on one (the mono sum, where parts whose left and right are
// opposite cancel out): each mono sum lies near the median of them all, with
// the effects as the game plays them and dry, so no piece owes its level to
// the reverb and chorus sends.
TEST(SlowAssetsSoundTest, EveryPieceOfMusicPlaysAtOneLoudnessOnTwoSpeakersAndOnOne) {
    ASSERT_TRUE(fs::exists(kSoundFont)) << "the game's sound font is missing";
    struct Level {
        std::string name;
        double mono, dryMono;
    };
    std::vector<Level> levels;
    for (const char* name : kMidi) {
        Samples s = RenderMidi(Mid(name));
        ASSERT_GT(s.Seconds(), 1) << name;
        EXPECT_NEAR(RmsDb(s.mono), kMusicTargetDb, kMusicToleranceDb) << name;
        levels.push_back({name, RmsDb(MonoSum(s)), RmsDb(MonoSum(RenderMidi(Mid(name), Effects::Off)))});
        std::printf("%-14s %6.1f s  %6.1f dB  mono %6.1f dB  dry mono %6.1f dB\n", name, s.Seconds(),
                    RmsDb(s.mono), levels.back().mono, levels.back().dryMono);
    }
    for (const char* name : kOgg) {
        Samples s = DecodeOgg(Mid(name));
        ASSERT_EQ(s.channels, 1) << name;
        ASSERT_GT(s.mono.size(), size_t(s.rate)) << name;
        EXPECT_NEAR(RmsDb(s.mono), kMusicTargetDb, kMusicToleranceDb) << name;
        levels.push_back({name, RmsDb(s.mono), RmsDb(s.mono)});
        std::printf("%-14s %6.1f s  %6.1f dB\n", name, s.Seconds(), RmsDb(s.mono));
    }
    std::vector<double> mono, dry;
    for (const Level& l : levels) {
        mono.push_back(l.mono);
        dry.push_back(l.dryMono);
    }
    const double monoMedian = Median(mono), dryMedian = Median(dry);
    std::printf("median mono %6.1f dB, dry %6.1f dB\n", monoMedian, dryMedian);
    for (const Level& l : levels) {
        EXPECT_NEAR(l.mono, monoMedian, kMusicToleranceDb) << l.name << " on one speaker";
        EXPECT_NEAR(l.dryMono, dryMedian, kMusicToleranceDb) << l.name << " on one speaker, dry";
    }
}

// In the game's mix an effect stands a little above the music, never far
// above it (it used to shout 20 dB over the store's tune) and never under it.
TEST(SlowAssetsSoundTest, EffectsSitJustAboveTheMusic) {
    const double music = kMusicTargetDb + kGameMusicDb;
    for (const char* name : kWav) {
        Samples s = ReadWav(Wav(name));
        ASSERT_FALSE(s.mono.empty()) << name;
        double level = RmsDb(s.mono);
        EXPECT_GE(level, music) << name;
        EXPECT_LE(level, music + 8) << name;
    }
}

// No click at the start or the end, no thump from an offset.
TEST(SlowAssetsSoundTest, EffectsStartAndEndAtSilenceWithoutOffset) {
    for (const char* name : kWav) {
        Samples s = ReadWav(Wav(name));
        ASSERT_GT(s.mono.size(), 100u) << name;
        EXPECT_LE(std::abs(s.mono.front()), 1 / 8192.0) << name;
        EXPECT_LE(std::abs(s.mono.back()), 1 / 8192.0) << name;
        double sum = 0;
        for (float v : s.mono) sum += v;
        EXPECT_LT(std::abs(sum / double(s.mono.size())), 0.002) << name << ": DC offset";
    }
}

// The tracks loop: the last sample runs on into the first with no bigger
// step than the music takes from sample to sample around the seam, and the
// level of the last 100 ms meets that of the first. A downbeat is a few dB
// louder than the end of a bar; the seam may differ by that much, no more.
TEST(SlowAssetsSoundTest, LoopingTracksJoinEndToStartWithoutAStep) {
    for (const char* name : kOgg) {
        Samples s = DecodeOgg(Mid(name));
        ASSERT_EQ(s.channels, 1) << name;
        const size_t window = size_t(s.rate) / 10;
        ASSERT_GT(s.mono.size(), 4 * window) << name;
        const auto& x = s.mono;
        float largest = 0;
        for (size_t i = 1; i < window; ++i) largest = std::max({largest, std::abs(x[i] - x[i - 1]),
                                                               std::abs(x[x.size() - i] - x[x.size() - i - 1])});
        EXPECT_LE(std::abs(x.front() - x.back()), largest) << name << ": a step at the loop point";
        EXPECT_NEAR(RmsDb(x, 0, window), RmsDb(x, x.size() - window, window), 6.0) << name;
        double sum = 0;
        for (float v : x) sum += v;
        EXPECT_LT(std::abs(sum / double(x.size())), 0.002) << name << ": DC offset";
    }
}
