// A Standard MIDI File read into one time-ordered list of channel messages
// for the music synthesiser. Reading never trusts the file: lengths are
// checked against the bytes there are, and a damaged file reads as no song.
#pragma once

#include <cstdint>
#include <vector>

struct MidiMessage {
    uint64_t frame = 0;  // sample frames from the start of the song
    uint8_t status = 0;  // channel message status, 0x80..0xEF
    uint8_t data1 = 0;
    uint8_t data2 = 0;
};

struct MidiSong {
    std::vector<MidiMessage> messages;  // in playing order
    uint64_t lengthFrames = 0;          // up to the last event of any track
};

// Reads a Standard MIDI File (formats 0 and 1, tempo changes, running
// status) timed at `sampleRate`. False when the bytes are not a MIDI file at
// all (no header, no division, no track). A track cut short keeps what it
// had. A song whose length is zero plays nothing.
bool ReadMidiSong(const std::vector<uint8_t>& bytes, int sampleRate, MidiSong& song);
