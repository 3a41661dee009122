#include "platform/sdl/MidiMusic.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Library messages are few and rare (the soundfont is read once); a damaged
// soundfont still never floods the terminal.
constexpr int kMaxLibraryMessages = 8;
std::atomic<int> libraryMessages{0};

void LibraryMessage(int level, const char* message, void*) {
    if (level > FLUID_WARN) return;
    const int count = libraryMessages.fetch_add(1);
    if (count < kMaxLibraryMessages) {
        std::fprintf(stderr, "fluidsynth: %s\n", message);
    } else if (count == kMaxLibraryMessages) {
        std::fprintf(stderr, "fluidsynth: further messages are not shown\n");
    }
}

void RouteLibraryMessages() {
    for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level)
        fluid_set_log_function(level, LibraryMessage, nullptr);
}

// Full volume is a gain of 1.2: FluidSynth's own 0.2 is very quiet.
constexpr float kFullGain = 1.2f;
constexpr int kMixMaxVolume = 128;

}  // namespace

MidiMusic::~MidiMusic() { Close(); }

void MidiMusic::Open(const std::string& soundFont, int sampleRate, int channels) {
    Close();
    sampleRate_ = sampleRate > 0 ? sampleRate : 44100;
    channels_ = channels > 0 ? channels : 2;
    loader_ = std::thread([this, soundFont] { Load(soundFont); });
}

void MidiMusic::Load(std::string soundFont) {
    RouteLibraryMessages();
    fluid_settings_t* settings = new_fluid_settings();
    if (settings == nullptr) return;
    fluid_settings_setnum(settings, "synth.sample-rate", sampleRate_);
    fluid_settings_setint(settings, "synth.threadsafe-api", 0);  // only the hook calls it
    fluid_synth_t* synth = new_fluid_synth(settings);
    if (synth != nullptr && fluid_synth_sfload(synth, soundFont.c_str(), 1) == FLUID_FAILED) {
        delete_fluid_synth(synth);
        synth = nullptr;
    }
    settings_ = settings;
    synth_.store(synth);  // published: the hook starts using it
}

void MidiMusic::Close() {
    if (loader_.joinable()) loader_.join();
    fluid_synth_t* synth = synth_.exchange(nullptr);
    if (synth != nullptr) delete_fluid_synth(synth);
    if (settings_ != nullptr) delete_fluid_settings(settings_);
    settings_ = nullptr;
    song_.reset();
    command_ = Command{};
    nextMessage_ = 0;
    position_ = 0;
    appliedVolume_ = -1;
}

bool MidiMusic::Play(const std::vector<uint8_t>& bytes, bool loop) {
    auto song = std::make_unique<MidiSong>();
    // A song of no length would only switch notes on: it plays nothing.
    if (!ReadMidiSong(bytes, sampleRate_, *song) || song->lengthFrames == 0) {
        Stop();
        return false;
    }
    std::unique_ptr<MidiSong> old;
    {
        std::lock_guard<std::mutex> guard(commandLock_);
        old = std::move(command_.song);  // freed here, outside the lock
        command_.song = std::move(song);
        command_.loop = loop;
        command_.pending = true;
    }
    return true;
}

void MidiMusic::Stop() {
    std::unique_ptr<MidiSong> old;
    std::lock_guard<std::mutex> guard(commandLock_);
    old = std::move(command_.song);
    command_.loop = false;
    command_.pending = true;
}

void MidiMusic::SetVolume(int mixerVolume) {
    volume_.store(std::clamp(mixerVolume, 0, kMixMaxVolume));
}

void MidiMusic::Hook(void* self, uint8_t* stream, int bytes) {
    auto* music = static_cast<MidiMusic*>(self);
    const int frames = bytes / (2 * music->channels_);
    std::memset(stream, 0, static_cast<size_t>(bytes));
    music->Render(reinterpret_cast<int16_t*>(stream), frames);
}

// The new song (or the stop) replaces the old one; the old song goes back in
// the command, for the game's thread to free.
void MidiMusic::TakeCommand(fluid_synth_t* synth) {
    std::unique_lock<std::mutex> guard(commandLock_, std::try_to_lock);
    if (!guard.owns_lock() || !command_.pending) return;  // next buffer then
    command_.pending = false;
    std::swap(song_, command_.song);
    loop_ = command_.loop;
    nextMessage_ = 0;
    position_ = 0;
    fluid_synth_system_reset(synth);  // the old song's notes stop at once
}

void MidiMusic::Dispatch(fluid_synth_t* synth, const MidiMessage& message) {
    const int channel = message.status & 0x0F;
    switch (message.status & 0xF0) {
    case 0x80: fluid_synth_noteoff(synth, channel, message.data1); break;
    case 0x90:
        if (message.data2 == 0) fluid_synth_noteoff(synth, channel, message.data1);
        else fluid_synth_noteon(synth, channel, message.data1, message.data2);
        break;
    case 0xA0: fluid_synth_key_pressure(synth, channel, message.data1, message.data2); break;
    case 0xB0: fluid_synth_cc(synth, channel, message.data1, message.data2); break;
    case 0xC0: fluid_synth_program_change(synth, channel, message.data1); break;
    case 0xD0: fluid_synth_channel_pressure(synth, channel, message.data1); break;
    case 0xE0: fluid_synth_pitch_bend(synth, channel, message.data1 | (message.data2 << 7)); break;
    default: break;
    }
}

// Renders `frames` frames: messages are sent at their frame, the synthesiser
// renders the stretches between them. Every pass of the loop renders at
// least one frame or ends the song, so no file can keep the audio thread.
void MidiMusic::Render(int16_t* out, int frames) {
    fluid_synth_t* synth = synth_.load();
    if (synth == nullptr) return;  // the soundfont is still loading: the song waits
    TakeCommand(synth);
    const int volume = volume_.load();
    if (volume != appliedVolume_) {
        fluid_synth_set_gain(synth, kFullGain * volume / kMixMaxVolume);
        appliedVolume_ = volume;
    }
    int done = 0;
    while (done < frames) {
        int chunk = frames - done;
        if (song_ != nullptr) {
            const std::vector<MidiMessage>& messages = song_->messages;
            while (nextMessage_ < messages.size() && messages[nextMessage_].frame <= position_)
                Dispatch(synth, messages[nextMessage_++]);
            if (position_ >= song_->lengthFrames && nextMessage_ >= messages.size()) {
                if (loop_ && song_->lengthFrames > 0) {
                    position_ = 0;
                    nextMessage_ = 0;
                    continue;
                }
                song_.reset();  // over; what still sounds fades out
                continue;
            }
            const uint64_t until = nextMessage_ < messages.size() ? messages[nextMessage_].frame
                                                                  : song_->lengthFrames;
            chunk = static_cast<int>(std::min<uint64_t>(chunk, until - position_));
        }
        int16_t* at = out + static_cast<size_t>(done) * channels_;
        if (channels_ == 2) {
            fluid_synth_write_s16(synth, chunk, at, 0, 2, at, 1, 2);
        } else {
            scratch_.resize(static_cast<size_t>(chunk) * 2);
            fluid_synth_write_s16(synth, chunk, scratch_.data(), 0, 2, scratch_.data(), 1, 2);
            for (int i = 0; i < chunk; ++i) {
                const int left = scratch_[2 * i], right = scratch_[2 * i + 1];
                if (channels_ == 1) {
                    at[i] = static_cast<int16_t>((left + right) / 2);
                } else {
                    at[i * channels_] = static_cast<int16_t>(left);
                    at[i * channels_ + 1] = static_cast<int16_t>(right);
                }
            }
        }
        position_ += static_cast<uint64_t>(chunk);
        done += chunk;
    }
}
