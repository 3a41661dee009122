// Music through the real audio path: SDL_mixer on SDL's disk audio driver,
// MIDI through the long-lived synthesiser. A valid song sounds; damaged
// songs play nothing, keep no thread busy and never hang the game. An alarm
// ends the whole program should anything hang.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/formats/MidiSong.h"
#include "platform/sdl/SdlAudio.h"
#include "tests/support/Files.h"

namespace {

using Bytes = std::vector<uint8_t>;
using testsupport::WriteFile;

// One track: program 0, a chord held for a second, at 96 ticks a quarter
// and the default 120 beats a minute.
Bytes ChordSong() {
    Bytes events = {0x00, 0xC0, 0x00, 0x00, 0x90, 0x3C, 0x70, 0x00, 0x40, 0x70,
                    0x00, 0x43, 0x70, 0x81, 0x40, 0x80, 0x3C, 0x00, 0x00, 0x40,
                    0x00, 0x00, 0x43, 0x00, 0x00, 0xFF, 0x2F, 0x00};
    Bytes file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
                  'M', 'T', 'r', 'k', 0, 0, 0, static_cast<uint8_t>(events.size())};
    for (uint8_t b : events) file.push_back(b);
    return file;
}

// The loudest sample the disk driver wrote (16-bit stereo).
int Peak(const std::string& path) {
    const Bytes bytes = testsupport::ReadFileBytes(path);
    int peak = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const int sample = static_cast<int16_t>(bytes[i] | (bytes[i + 1] << 8));
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

struct SlowSdlAudioTest : ::testing::Test {
    std::string output;
    void SetUp() override {
        alarm(120);  // a hang ends the test program instead of the suite never ending
        output = (testsupport::ScratchFolder() / "audio.raw").string();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    }
    void TearDown() override { alarm(0); }

    void OpenAndWaitForTheSoundFont(SdlAudio& audio) {
        audio.Open();
        ASSERT_TRUE(audio.IsOpen()) << SDL_GetError();
        while (!audio.MidiReady()) SDL_Delay(10);
    }
    // Plays `path` and lets the audio thread render it for a while; the
    // game's side of it returns at once.
    void PlayFor(SdlAudio& audio, const std::string& path, int ms) {
        const Uint64 start = SDL_GetTicks64();
        audio.PlayMusic(path, true);
        EXPECT_LT(SDL_GetTicks64() - start, 1000u) << path;
        SDL_Delay(ms);
    }
};

TEST_F(SlowSdlAudioTest, MidiSongSounds) {
    WriteFile("chord.mid", ChordSong());
    {
        SdlAudio audio;
        OpenAndWaitForTheSoundFont(audio);
        PlayFor(audio, "chord.mid", 400);
        audio.StopMusic();
    }
    EXPECT_GT(Peak(output), 1000);
}

TEST_F(SlowSdlAudioTest, DamagedMidiPlaysNothingAndNeverHangs) {
    const Bytes song = ChordSong();
    Bytes random(600);
    std::mt19937 generator(7);
    for (uint8_t& b : random) b = static_cast<uint8_t>(generator());
    Bytes emptyTrack(song.begin(), song.begin() + 14);
    emptyTrack.insert(emptyTrack.end(), {'M', 'T', 'r', 'k', 0, 0, 0, 0});
    Bytes zeroTempo = emptyTrack;  // every note at once: a song of no length
    zeroTempo.back() = 15;
    zeroTempo.insert(zeroTempo.end(), {0x00, 0xFF, 0x51, 0x03, 0x00, 0x00, 0x00, 0x00, 0x90,
                                       0x3C, 0x70, 0x00, 0xFF, 0x2F, 0x00});
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"zero.mid", {}},
        {"truncated.mid", Bytes(song.begin(), song.begin() + 20)},
        {"random.mid", random},
        {"header.mid", Bytes(song.begin(), song.begin() + 14)},
        {"empty-track.mid", emptyTrack},
        {"zero-tempo.mid", zeroTempo},
        {"random.ogg", random},
    };
    ::testing::internal::CaptureStderr();
    {
        SdlAudio audio;
        OpenAndWaitForTheSoundFont(audio);
        for (const Case& c : cases) {
            WriteFile(c.name, c.bytes);
            PlayFor(audio, c.name, 120);  // more than two audio buffers
        }
        const Uint64 start = SDL_GetTicks64();
        audio.StopMusic();
        audio.Close();
        EXPECT_LT(SDL_GetTicks64() - start, 1000u);
    }
    const std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_LT(messages.size(), 1000u) << messages;
    EXPECT_LT(Peak(output), 64);  // nothing played
}

// The chord song with `filler` before its first event; the chord still
// sounds at once when the filler takes no time.
Bytes ChordAfter(const Bytes& filler) {
    const Bytes chord = ChordSong();
    Bytes events = filler;
    events.insert(events.end(), chord.begin() + 22, chord.end());
    Bytes file(chord.begin(), chord.begin() + 18);
    const uint32_t length = static_cast<uint32_t>(events.size());
    for (int shift : {24, 16, 8, 0}) file.push_back(static_cast<uint8_t>(length >> shift));
    file.insert(file.end(), events.begin(), events.end());
    return file;
}

Bytes Repeated(const Bytes& event, size_t count) {
    Bytes out;
    for (size_t i = 0; i < count; ++i) out.insert(out.end(), event.begin(), event.end());
    return out;
}

// One text event that makes the chord song's file `size` bytes long.
Bytes TextOfFileSize(size_t size) {
    const size_t length = size - ChordSong().size() - 6;  // delta, FF 01, three length bytes
    Bytes text = {0x00, 0xFF, 0x01, static_cast<uint8_t>(0x80 | (length >> 14)),
                  static_cast<uint8_t>(0x80 | ((length >> 7) & 0x7F)),
                  static_cast<uint8_t>(length & 0x7F)};
    text.resize(text.size() + length, ' ');
    return text;
}

// A song over the limits of MidiSong.h plays nothing, as a missing one does,
// however well its notes would sound: the chord after more tempo changes or
// silent notes than a song may hold, or in a file larger than a song may be.
// At the limits it plays. Each case gets its own audio output.
TEST_F(SlowSdlAudioTest, SongsOverTheLimitsPlayNothing) {
    const size_t chordEvents = 8;  // and its track one more
    const size_t filler = kMaxMidiEvents - chordEvents - 1;
    const Bytes tempo = {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20};
    const Bytes noteOff = {0x00, 0x80, 0x3C, 0x00};
    struct Case {
        const char* name;
        Bytes song;
        bool sounds;
    } cases[] = {
        {"tempo-full.mid", ChordAfter(Repeated(tempo, filler)), true},
        {"tempo-over.mid", ChordAfter(Repeated(tempo, filler + 1)), false},
        {"notes-full.mid", ChordAfter(Repeated(noteOff, filler)), true},
        {"notes-over.mid", ChordAfter(Repeated(noteOff, filler + 1)), false},
        {"bytes-full.mid", ChordAfter(TextOfFileSize(kMaxMidiFileBytes)), true},
        {"bytes-over.mid", ChordAfter(TextOfFileSize(kMaxMidiFileBytes + 1)), false},
    };
    ASSERT_EQ(cases[4].song.size(), kMaxMidiFileBytes);
    ASSERT_EQ(cases[5].song.size(), kMaxMidiFileBytes + 1);
    for (const Case& c : cases) {
        WriteFile(c.name, c.song);
        const std::string caseOutput = output + "." + c.name;
        setenv("SDL_DISKAUDIOFILE", caseOutput.c_str(), 1);
        {
            SdlAudio audio;
            OpenAndWaitForTheSoundFont(audio);
            PlayFor(audio, c.name, 400);
            audio.StopMusic();
        }
        if (c.sounds) {
            EXPECT_GT(Peak(caseOutput), 1000) << c.name;
        } else {
            EXPECT_LT(Peak(caseOutput), 64) << c.name;
        }
    }
}

// A named pipe in place of a song or a sound is unreadable: opening it never
// waits for a writer.
TEST_F(SlowSdlAudioTest, PipesInPlaceOfSongsAndSoundsAreNeverOpened) {
    SdlAudio audio;
    OpenAndWaitForTheSoundFont(audio);
    for (const char* name : {"pipe.mid", "pipe.ogg", "pipe.wav"}) {
        unlink(name);
        ASSERT_EQ(mkfifo(name, 0600), 0) << name;
        PlayFor(audio, name, 0);
        EXPECT_EQ(audio.LoadSound(name), -1) << name;
        unlink(name);
    }
}

}  // namespace
