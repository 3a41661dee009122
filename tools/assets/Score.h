// A piece of music as notes: what the composer writes and what both the
// MIDI writer and the synthesiser read.
#pragma once

#include <string>
#include <vector>

constexpr int kTicksPerBeat = 480;
constexpr int kDrumChannel = 9;  // General MIDI channel 10

struct Note {
    int tick;      // start
    int length;    // ticks
    int channel;   // 0..15
    int pitch;     // MIDI note number
    int velocity;  // 1..127
};

struct Score {
    std::string title;
    int tempo = 120;        // beats per minute
    int beatsPerBar = 4;
    int bars = 8;
    int programs[16] = {};  // General MIDI program of each channel
    int volumes[16] = {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100};
    std::vector<Note> notes;

    int LengthTicks() const { return bars * beatsPerBar * kTicksPerBeat; }
};

// The channels every composed piece uses.
enum Channel { kMelody = 0, kHarmony = 1, kBass = 2, kCounter = 3 };
