/*
 * Serialises a Score as a format 1 MIDI file: a header, a conductor track, then one track for each
 * channel that has notes. Events are collected with absolute ticks in whatever order is handy;
 * TrackBody sorts them and turns the ticks into deltas, and Chunk adds the id and length.
 */
#include "tools/assets/Midi.h"

#include <algorithm>
#include <string>

namespace {

// Seven bits per byte, highest group first, with the top bit set on all but the last byte: 200
// becomes 81 48 in hex.
void PutVarLen(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t bytes[5];
    int n = 0;
    bytes[n++] = v & 0x7F;
    while (v >>= 7) bytes[n++] = uint8_t(0x80 | (v & 0x7F));
    while (n) out.push_back(bytes[--n]);
}

void PutBE(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(uint8_t(v >> (8 * i)));
}

struct Event {
    int tick;
    int order;  // note-offs before note-ons at the same tick
    std::vector<uint8_t> data;
};

// id must have at least four characters; the length counts the body alone.
std::vector<uint8_t> Chunk(const char* id, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> out(id, id + 4);
    PutBE(out, uint32_t(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::vector<uint8_t> TrackBody(std::vector<Event> events, int endTick) {
    // If a note-on came before the note-off of the same pitch at one tick, the repeated note would
    // be silenced at once.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<uint8_t> body;
    int now = 0;
    for (const Event& e : events) {
        PutVarLen(body, uint32_t(e.tick - now));
        now = e.tick;
        body.insert(body.end(), e.data.begin(), e.data.end());
    }
    PutVarLen(body, uint32_t(std::max(0, endTick - now)));
    body.insert(body.end(), {0xFF, 0x2F, 0x00});
    return body;
}

}  // namespace

std::vector<uint8_t> EncodeMidi(const Score& score) {
    const int end = score.LengthTicks();
    std::vector<uint8_t> file;
    std::vector<uint8_t> header;
    std::vector<int> channels;
    for (const Note& n : score.notes)
        if (std::find(channels.begin(), channels.end(), n.channel) == channels.end()) channels.push_back(n.channel);
    std::sort(channels.begin(), channels.end());
    PutBE(header, 1, 2);
    // The extra one is the conductor track.
    PutBE(header, uint32_t(channels.size() + 1), 2);
    PutBE(header, kTicksPerBeat, 2);
    auto out = Chunk("MThd", header);

    // Conductor track: name, tempo, metre.
    std::vector<Event> conductor;
    std::vector<uint8_t> name{0xFF, 0x03};
    PutVarLen(name, uint32_t(score.title.size()));
    name.insert(name.end(), score.title.begin(), score.title.end());
    conductor.push_back({0, 0, name});
    // Tempo 120 gives 500000, stored as 07 A1 20. Tempo must be at least 4 for the value to fit
    // three bytes, and zero would divide by zero.
    uint32_t usPerBeat = 60000000u / uint32_t(score.tempo);
    conductor.push_back({0, 1, {0xFF, 0x51, 0x03, uint8_t(usPerBeat >> 16), uint8_t(usPerBeat >> 8), uint8_t(usPerBeat)}});
    // The 2 is a power of two, so the beat is a quarter note.
    conductor.push_back({0, 2, {0xFF, 0x58, 0x04, uint8_t(score.beatsPerBar), 2, 24, 8}});
    auto track = Chunk("MTrk", TrackBody(conductor, end));
    out.insert(out.end(), track.begin(), track.end());

    for (int ch : channels) {
        std::vector<Event> ev;
        uint8_t c = uint8_t(ch);
        if (ch != kDrumChannel) ev.push_back({0, 0, {uint8_t(0xC0 | c), uint8_t(score.programs[ch])}});
        ev.push_back({0, 0, {uint8_t(0xB0 | c), 7, uint8_t(score.volumes[ch])}});
        for (const Note& n : score.notes) {
            if (n.channel != ch) continue;
            // A length of 0 is stretched to one tick, because at an equal tick the note-off would
            // sort before its own note-on.
            int off = std::min(end, n.tick + std::max(1, n.length));
            ev.push_back({n.tick, 2, {uint8_t(0x90 | c), uint8_t(n.pitch), uint8_t(n.velocity)}});
            ev.push_back({off, 1, {uint8_t(0x80 | c), uint8_t(n.pitch), 0}});
        }
        track = Chunk("MTrk", TrackBody(ev, end));
        out.insert(out.end(), track.begin(), track.end());
    }
    return out;
}
