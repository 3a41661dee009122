// The window backend's music and sounds: SDL2_mixer for sound effects and
// OGG music, our own long-lived synthesiser for MIDI music (or, where there is
// no soundfont, each song's Ogg rendering beside it: NAME.ogg for NAME.mid). Failures play
// nothing and are never reported to the game; a file that is not a regular
// file is never opened.
#pragma once

#include <map>
#include <string>

#include "platform/sdl/MidiMusic.h"

struct _Mix_Music;
struct Mix_Chunk;

class SdlAudio {
public:
    SdlAudio() = default;
    ~SdlAudio() { Close(); }
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the audio device; without one everything stays silent.
    void Open();
    void Close();
    bool IsOpen() const { return up_; }
    // True once the MIDI soundfont is loaded (for tests and benchmarks).
    bool MidiReady() const { return midi_.Ready(); }

    void PlayMusic(const std::string& path, bool loop);
    void StopMusic();
    void SetMusicVolume(int volume);  // 0..255
    int LoadSound(const std::string& path);  // -1 when unreadable
    void PlaySound(int sound, bool loop);
    void StopSound(int sound);
    void DeleteSound(int sound);
    void SetSoundVolume(int sound, int volume);  // 0..255

private:
    void UseMidiHook(bool on);

    bool up_ = false;
    bool synthesiser_ = false;  // the soundfont is there: MIDI songs are synthesised
    MidiMusic midi_;
    bool midiHooked_ = false;
    _Mix_Music* music_ = nullptr;
    int musicVolume_ = 128;  // MIX_MAX_VOLUME
    struct Sound {
        Mix_Chunk* chunk = nullptr;  // nullptr while the audio is off
    };
    std::map<int, Sound> sounds_;
    int nextSound_ = 1;
};
