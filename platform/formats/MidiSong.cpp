#include "platform/formats/MidiSong.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr uint32_t kDefaultTempo = 500000;  // microseconds per quarter note

// Big-endian numbers and variable-length quantities from a bounded span;
// reading past the end clears `ok` and yields 0.
struct ByteReader {
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
    bool ok = true;

    size_t Left() const { return size - pos; }
    uint8_t Byte() {
        if (pos >= size) {
            ok = false;
            return 0;
        }
        return data[pos++];
    }
    uint32_t Big(int bytes) {
        uint32_t value = 0;
        for (int i = 0; i < bytes; ++i) value = (value << 8) | Byte();
        return value;
    }
    uint32_t Quantity() {  // at most four bytes
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const uint8_t b = Byte();
            value = (value << 7) | (b & 0x7F);
            if ((b & 0x80) == 0) return value;
        }
        ok = false;
        return 0;
    }
    void Skip(size_t n) { pos += std::min(n, Left()); }
};

// One event of one track before the tracks are merged.
struct TrackEvent {
    enum Kind { Message, Tempo, End };
    uint64_t tick = 0;
    Kind kind = Message;
    uint32_t tempo = 0;
    MidiMessage message;
};

int DataBytes(uint8_t status) {
    const uint8_t type = status & 0xF0;
    return type == 0xC0 || type == 0xD0 ? 1 : 2;
}

// Reads one track's events; stops quietly at the first damaged event.
// `counted` counts the song's events so far, the track itself as one; false
// as soon as there are more than kMaxMidiEvents.
bool ReadTrack(ByteReader track, std::vector<TrackEvent>& events, size_t& messages,
               size_t& counted) {
    if (++counted > kMaxMidiEvents) return false;
    uint64_t tick = 0;
    uint8_t running = 0;
    while (track.Left() > 0) {
        if (++counted > kMaxMidiEvents) return false;
        tick += track.Quantity();
        const uint8_t lead = track.Byte();
        if (!track.ok) break;
        if (lead == 0xFF) {  // meta event
            const uint8_t type = track.Byte();
            const uint32_t length = track.Quantity();
            if (!track.ok || length > track.Left()) break;
            if (type == 0x2F) break;  // end of track
            if (type == 0x51 && length == 3) {
                TrackEvent event;
                event.tick = tick;
                event.kind = TrackEvent::Tempo;
                event.tempo = track.Big(3);
                events.push_back(event);
            } else {
                track.Skip(length);
            }
            continue;
        }
        if (lead == 0xF0 || lead == 0xF7) {  // system exclusive: not for us
            const uint32_t length = track.Quantity();
            if (!track.ok || length > track.Left()) break;
            track.Skip(length);
            continue;
        }
        if (lead >= 0xF0) break;  // no other system message belongs in a file
        MidiMessage message;
        if (lead & 0x80) {
            running = lead;
            message.data1 = track.Byte();
        } else {
            if (running == 0) break;
            message.data1 = lead;
        }
        message.status = running;
        if (DataBytes(running) == 2) message.data2 = track.Byte();
        if (!track.ok || ((message.data1 | message.data2) & 0x80) != 0) break;
        TrackEvent event;
        event.tick = tick;
        event.message = message;
        events.push_back(event);
        ++messages;
    }
    TrackEvent end;
    end.tick = tick;
    end.kind = TrackEvent::End;
    events.push_back(end);
    return true;
}

uint64_t SecondsToFrames(double seconds, int sampleRate) {
    const double frames = std::floor(seconds * sampleRate);
    constexpr double kLimit = 4.0e18;  // far beyond any song; keeps the cast defined
    if (!(frames > 0)) return 0;
    return static_cast<uint64_t>(std::min(frames, kLimit));
}

}  // namespace

bool ReadMidiSong(const std::vector<uint8_t>& bytes, int sampleRate, MidiSong& song) {
    song = MidiSong{};
    ByteReader file{bytes.data(), bytes.size()};
    if (bytes.size() < 14 || std::memcmp(bytes.data(), "MThd", 4) != 0 || sampleRate <= 0)
        return false;
    file.Skip(4);
    const uint32_t headerLength = file.Big(4);
    if (headerLength < 6 || headerLength > file.Left()) return false;
    file.Big(2);  // format: tracks are merged whatever it says
    const uint32_t trackCount = file.Big(2);
    const uint32_t division = file.Big(2);
    file.Skip(headerLength - 6);
    if (division == 0 || trackCount == 0) return false;

    // Every track, cut to the bytes the file really has.
    std::vector<TrackEvent> events;
    size_t messages = 0, counted = 0;
    uint32_t tracksRead = 0;
    while (tracksRead < trackCount && file.Left() >= 8) {
        const bool isTrack = std::memcmp(bytes.data() + file.pos, "MTrk", 4) == 0;
        file.Skip(4);
        const uint32_t declared = file.Big(4);
        const size_t length = std::min<size_t>(declared, file.Left());
        if (isTrack) {
            if (!ReadTrack(ByteReader{bytes.data() + file.pos, length}, events, messages, counted))
                return false;
            ++tracksRead;
        }
        file.Skip(length);
    }
    if (tracksRead == 0) return false;

    // Merge the tracks in time order (the first track first at equal times,
    // where the tempo lives) and time them with the tempo map.
    std::stable_sort(events.begin(), events.end(),
                     [](const TrackEvent& a, const TrackEvent& b) { return a.tick < b.tick; });
    const bool smpte = (division & 0x8000) != 0;
    double secondsPerTick = 0;
    if (smpte) {
        const int framesPerSecond = 256 - static_cast<int>(division >> 8);
        const int ticksPerFrame = static_cast<int>(division & 0xFF);
        if (ticksPerFrame == 0) return false;
        secondsPerTick = 1.0 / (framesPerSecond * ticksPerFrame);
    } else {
        secondsPerTick = kDefaultTempo / 1.0e6 / division;
    }
    double seconds = 0;
    uint64_t lastTick = 0;
    song.messages.reserve(messages);
    for (const TrackEvent& event : events) {
        seconds += static_cast<double>(event.tick - lastTick) * secondsPerTick;
        lastTick = event.tick;
        const uint64_t frame = SecondsToFrames(seconds, sampleRate);
        switch (event.kind) {
        case TrackEvent::Tempo:
            if (!smpte) secondsPerTick = event.tempo / 1.0e6 / division;
            break;
        case TrackEvent::Message:
            song.messages.push_back(event.message);
            song.messages.back().frame = frame;
            break;
        case TrackEvent::End: break;
        }
        song.lengthFrames = std::max(song.lengthFrames, frame);
    }
    return true;
}
