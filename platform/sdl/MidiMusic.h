// MIDI music through one FluidSynth synthesiser that lives as long as the
// audio device. The soundfont is loaded once, on a thread of its own, so
// neither opening the audio nor starting a song holds back a frame; a song
// asked for while it loads starts when it is ready. Songs are read by our own
// MIDI reader and played through SDL_mixer's music hook, which renders a
// bounded amount of work per audio buffer whatever the file holds: a damaged
// file is not played, a song that plays nothing stays silent.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/formats/MidiSong.h"

struct _fluid_hashtable_t;
struct _fluid_synth_t;

class MidiMusic {
public:
    MidiMusic() = default;
    ~MidiMusic();
    MidiMusic(const MidiMusic&) = delete;
    MidiMusic& operator=(const MidiMusic&) = delete;

    // Starts loading `soundFont` for output at the audio device's rate and
    // channel count (16-bit samples). Call once the device is open.
    void Open(const std::string& soundFont, int sampleRate, int channels);
    // Waits for the loader and frees the synthesiser; the hook must be off.
    void Close();

    // Plays a MIDI file's bytes from the start; false (and silence) when they
    // are not a MIDI song, one of no length or one of more events than a song
    // may hold (MidiSong.h). Never waits for the audio thread.
    bool Play(const std::vector<uint8_t>& bytes, bool loop);
    void Stop();
    void SetVolume(int mixerVolume);  // 0..MIX_MAX_VOLUME

    // The SDL_mixer music hook; `self` is the MidiMusic.
    static void Hook(void* self, uint8_t* stream, int bytes);
    // True once the soundfont has loaded (for tests and benchmarks).
    bool Ready() const { return synth_.load() != nullptr; }

private:
    struct Command {
        bool pending = false;
        std::unique_ptr<MidiSong> song;  // nullptr: stop
        bool loop = false;
    };
    void Load(std::string soundFont);
    void Render(int16_t* out, int frames);
    void TakeCommand(_fluid_synth_t* synth);
    void Dispatch(_fluid_synth_t* synth, const MidiMessage& message);

    int sampleRate_ = 44100;
    int channels_ = 2;
    std::thread loader_;
    _fluid_hashtable_t* settings_ = nullptr;
    std::atomic<_fluid_synth_t*> synth_{nullptr};
    std::atomic<int> volume_{128};

    // Handed from the game to the audio thread; the lock is held only to
    // swap the command, never while rendering.
    std::mutex commandLock_;
    Command command_;

    // The audio thread's own state.
    std::unique_ptr<MidiSong> song_;
    bool loop_ = false;
    size_t nextMessage_ = 0;
    uint64_t position_ = 0;  // frames played of the song
    int appliedVolume_ = -1;
    std::vector<int16_t> scratch_;  // stereo frames for other channel counts
};
