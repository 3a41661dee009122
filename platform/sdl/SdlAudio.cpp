/*
 * Plays sound effects as mixer chunks and music by one of two routes: MIDI goes to midi_, which
 * renders through the mixer's music hook, and other files play as a Mix_Music. PlayMusic chooses
 * the route from the name and first bytes, after StopMusic has ended both. Until Open succeeds
 * nothing sounds, but the music volume is remembered and sounds still get handles. Close frees
 * music and chunks while the device is open, then takes off the hook, closes the device and only
 * then frees the synthesiser.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/formats/MidiSong.h"
#include "platform/system/RegularFile.h"
#include "platform/system/WholeFile.h"

namespace {

constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";


// SDL reads a file we opened: only ever a regular one.
SDL_RWops* OpenForSdl(const std::string& path) {
    std::FILE* file = OpenRegularFile(path);
    if (file == nullptr) return nullptr;
    SDL_RWops* rw = SDL_RWFromFP(file, SDL_TRUE);
    if (rw == nullptr) std::fclose(file);
    return rw;
}

bool EndsWith(const std::string& text, const char* suffix) {
    const size_t n = std::strlen(suffix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        const char c = text[text.size() - n + i];
        // Only the text is lowered, so the suffix must be given in lower case: "SONG.MID" ends
        // with ".mid".
        if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != suffix[i]) return false;
    }
    return true;
}

bool IsMidiName(const std::string& path) { return EndsWith(path, ".mid") || EndsWith(path, ".midi"); }

// A song's Ogg rendering: NAME.ogg beside NAME.mid.
std::string OggRendering(const std::string& song) {
    // Callers pass only names that IsMidiName accepts, so there is a dot to find: "a.midi" becomes
    // "a.ogg".
    return song.substr(0, song.rfind('.')) + ".ogg";
}

// MIDI is ours to play: by its name, or by its first bytes whatever the name
// (SDL_mixer would otherwise pick it up by them).
bool IsMidi(const std::string& path, const std::vector<uint8_t>& head) {
    auto starts = [&](size_t at, const char* magic) {
        // The length test comes first, so a head too short for the four bytes is no match and is
        // not read past its end.
        return head.size() >= at + 4 && std::memcmp(head.data() + at, magic, 4) == 0;
    };
    return IsMidiName(path) || starts(0, "MThd") ||
           (starts(0, "RIFF") && starts(8, "RMID"));
}

// Maps 0..255 to the mixer's 0..128, rounding down: 255 gives 128 and 128 gives 64.
int MixerVolume(int volume) { return std::clamp(volume, 0, 255) * MIX_MAX_VOLUME / 255; }

}  // namespace

void SdlAudio::Open() {
    if (up_) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    // SDL_mixer never decodes MIDI itself: its players load the soundfont
    // for every song.
    for (const char* player : {"FLUIDSYNTH", "TIMIDITY", "NATIVEMIDI"})
        SDL_SetHint((std::string("SDL_MIXER_DISABLE_") + player).c_str(), "1");
    Mix_Init(MIX_INIT_OGG);
    // On failure the earlier steps are undone and up_ stays false, so Open can be called again.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(32);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // The device may differ from what was asked for, so its actual format is queried. The
    // synthesiser writes 16-bit samples and is used only if the device takes them.
    synthesiser_ = format == AUDIO_S16SYS && IsReadableRegularFile(kSoundFont);
    if (synthesiser_) midi_.Open(kSoundFont, frequency, channels);
    midi_.SetVolume(musicVolume_);
    up_ = true;
}

void SdlAudio::Close() {
    StopMusic();
    for (auto& [handle, sound] : sounds_) {
        if (sound.chunk != nullptr) Mix_FreeChunk(sound.chunk);
    }
    // nextSound_ is not reset, so a handle from before Close does not come to mean a newer sound.
    sounds_.clear();
    if (!up_) return;
    // The hook must be off before midi_.Close, or the audio thread could still be rendering with
    // the synthesiser being freed.
    UseMidiHook(false);
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    midi_.Close();
    synthesiser_ = false;
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    up_ = false;
}

// The hook replaces SDL_mixer's own music player while MIDI plays.
void SdlAudio::UseMidiHook(bool on) {
    if (on == midiHooked_) return;
    if (on) Mix_HookMusic(MidiMusic::Hook, &midi_);
    else Mix_HookMusic(nullptr, nullptr);
    midiHooked_ = on;
}

void SdlAudio::PlayMusic(const std::string& song, bool loop) {
    StopMusic();  // a new piece replaces the old one, even when it cannot play
    if (!up_) return;
    // Without the synthesiser (no soundfont, as on Windows) a MIDI song plays
    // from its Ogg rendering.
    const std::string path = !synthesiser_ && IsMidiName(song) ? OggRendering(song) : song;
    std::vector<uint8_t> bytes;
    ReadWholeFile(path, 12, bytes);  // its first bytes tell a MIDI file
    if (bytes.empty()) return;
    if (IsMidi(path, bytes)) {
        // The hook goes on only once Play has accepted the song; a rejected file leaves silence.
        if (ReadWholeFile(path, kMaxMidiFileBytes, bytes) == FileReading::Read && midi_.Play(bytes, loop))
            UseMidiHook(true);
        return;
    }
    UseMidiHook(false);
    SDL_RWops* rw = OpenForSdl(path);
    if (rw == nullptr) return;
    // The 1 passes the stream to the mixer, which closes it even when loading fails.
    music_ = Mix_LoadMUS_RW(rw, 1);
    if (music_ == nullptr) return;
    Mix_VolumeMusic(musicVolume_);
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) StopMusic();
}

void SdlAudio::StopMusic() {
    // This silences the synthesiser but leaves the hook in place; it comes off when a piece that
    // is not MIDI starts, or in Close.
    midi_.Stop();
    if (music_ == nullptr) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
}

void SdlAudio::SetMusicVolume(int volume) {
    // Kept even while the audio is closed, since Open and PlayMusic apply it later.
    musicVolume_ = MixerVolume(volume);
    midi_.SetVolume(musicVolume_);
    if (up_) Mix_VolumeMusic(musicVolume_);
}

int SdlAudio::LoadSound(const std::string& path) {
    if (!IsReadableRegularFile(path)) return -1;
    Sound sound;
    // With the audio off the sound gets a handle without a chunk, and it stays silent even if Open
    // succeeds later.
    if (up_) {
        SDL_RWops* rw = OpenForSdl(path);
        sound.chunk = rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (sound.chunk == nullptr) return -1;
    }
    int handle = nextSound_++;
    sounds_[handle] = sound;
    return handle;
}

void SdlAudio::PlaySound(int sound, bool loop) {
    auto it = sounds_.find(sound);
    if (it == sounds_.end() || it->second.chunk == nullptr) return;
    // Channel -1 takes the first free one. The last argument counts repeats, so 0 plays once,
    // whereas Mix_PlayMusic above takes 1 for that.
    Mix_PlayChannel(-1, it->second.chunk, loop ? -1 : 0);
}

void SdlAudio::StopSound(int sound) {
    auto it = sounds_.find(sound);
    if (it == sounds_.end() || it->second.chunk == nullptr) return;
    // Passing -1 only asks for the number of channels. The same sound may be playing on several,
    // so all are searched.
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
        // A channel that has finished still reports its last chunk, so it must also be playing.
        if (Mix_Playing(channel) && Mix_GetChunk(channel) == it->second.chunk)
            Mix_HaltChannel(channel);
    }
}

void SdlAudio::DeleteSound(int sound) {
    auto it = sounds_.find(sound);
    if (it == sounds_.end()) return;
    // The channels are halted before the chunk is freed, so that none is left playing freed
    // samples.
    StopSound(sound);
    if (it->second.chunk != nullptr) Mix_FreeChunk(it->second.chunk);
    sounds_.erase(it);
}

void SdlAudio::SetSoundVolume(int sound, int volume) {
    auto it = sounds_.find(sound);
    if (it == sounds_.end() || it->second.chunk == nullptr) return;
    // The volume belongs to the chunk, so it applies to each channel playing this sound and to
    // later plays.
    Mix_VolumeChunk(it->second.chunk, MixerVolume(volume));
}
