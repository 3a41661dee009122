// The Windows build has no MIDI synthesiser (FluidSynth is not built for
// it): its songs come as Ogg renderings, which SdlAudio plays when there is
// no soundfont. This MidiMusic plays nothing.
#include "platform/sdl/MidiMusic.h"

#include <cstring>

MidiMusic::~MidiMusic() = default;

void MidiMusic::Open(const std::string&, int, int) {}

void MidiMusic::Close() {}

bool MidiMusic::Play(const std::vector<uint8_t>&, bool) { return false; }

void MidiMusic::Stop() {}

void MidiMusic::SetVolume(int) {}

void MidiMusic::Hook(void*, uint8_t* stream, int bytes) {
    if (bytes > 0) std::memset(stream, 0, static_cast<size_t>(bytes));
}
