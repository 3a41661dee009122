// A Standard MIDI File read into one time-ordered list of channel messages
// for the music synthesiser. Reading never trusts the file: lengths are
// checked against the bytes there are, and a damaged file reads as no song.
//
// Songs are read on the game's thread when the music changes, so a song has
// limits: far above what our songs need (the largest is about 5 KB and 1,200
// events), low enough that the worst file reads in a few milliseconds. A
// song over either limit is no song: it plays nothing, as a missing song
// does, rather than some first part of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The largest MIDI file read as a song.
constexpr size_t kMaxMidiFileBytes = 256 * 1024;
// The most events a song may hold. Every event of every track counts, of
// whatever kind (notes and other channel messages, tempo changes and other
// meta events, system exclusive messages), and each track one more.
constexpr size_t kMaxMidiEvents = 16384;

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
// all (no header, no division, no track) or hold more than kMaxMidiEvents
// events. A track cut short keeps what it had. A song whose length is zero
// plays nothing.
bool ReadMidiSong(const std::vector<uint8_t>& bytes, int sampleRate, MidiSong& song);
