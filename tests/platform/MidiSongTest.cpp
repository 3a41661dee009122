// The MIDI reader behind the music synthesiser: timing through the tempo map,
// running status, files that are damaged in every way we could think of, and
// files far larger than a song that must not hold up the game while read.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/formats/MidiSong.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

Bytes Big32(uint32_t v) {
    return {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
}

Bytes Header(uint16_t tracks, uint16_t division) {
    Bytes out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    Append(out, {uint8_t(tracks >> 8), uint8_t(tracks), uint8_t(division >> 8), uint8_t(division)});
    return out;
}

Bytes Track(const Bytes& events) {
    Bytes out = {'M', 'T', 'r', 'k'};
    Append(out, Big32(static_cast<uint32_t>(events.size())));
    Append(out, events);
    return out;
}

const Bytes kEndOfTrack = {0x00, 0xFF, 0x2F, 0x00};  // at once

// 480 ticks a quarter; a quarter lasts 250 ms, then 500 ms from tick 480.
// Timed at 1000 frames a second, a frame is a millisecond.
Bytes TwoTrackSong() {
    Bytes tempo = {0x00, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90,        // 250000 us
                   0x83, 0x60, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // +480: 500000 us
                   0x87, 0x40, 0xFF, 0x2F, 0x00};                   // +960: ends at 1440
    Bytes notes = {0x00, 0xC0, 0x05,              // program 5
                   0x00, 0x90, 0x3C, 0x64,        // note on 60
                   0x83, 0x60, 0x3C, 0x00,        // +480, running status: off
                   0x00, 0xF0, 0x02, 0x7E, 0xF7,  // a system exclusive message, skipped
                   0x83, 0x60, 0xE1, 0x00, 0x40}; // +480: pitch bend on channel 1
    Append(notes, kEndOfTrack);
    Bytes file = Header(2, 480);
    Append(file, Track(tempo));
    Append(file, Track(notes));
    return file;
}

TEST(MidiSong, MessagesAreTimedByTheTempoMap) {
    MidiSong song;
    ASSERT_TRUE(ReadMidiSong(TwoTrackSong(), 1000, song));
    struct Expect {
        uint64_t frame;
        uint8_t status, data1, data2;
    } expected[] = {
        {0, 0xC0, 5, 0}, {0, 0x90, 60, 100}, {250, 0x90, 60, 0}, {750, 0xE1, 0, 64}};
    ASSERT_EQ(song.messages.size(), std::size(expected));
    for (size_t i = 0; i < song.messages.size(); ++i) {
        EXPECT_EQ(song.messages[i].frame, expected[i].frame) << i;
        EXPECT_EQ(song.messages[i].status, expected[i].status) << i;
        EXPECT_EQ(song.messages[i].data1, expected[i].data1) << i;
        EXPECT_EQ(song.messages[i].data2, expected[i].data2) << i;
    }
    EXPECT_EQ(song.lengthFrames, 1250u);  // the tempo track's end, tick 1440
}

// Every damaged file reads as no song, or as a song whose messages lie in
// order inside its length.
void ExpectSane(const Bytes& bytes, const char* what) {
    MidiSong song;
    if (!ReadMidiSong(bytes, 44100, song)) {
        EXPECT_TRUE(song.messages.empty()) << what;
        EXPECT_EQ(song.lengthFrames, 0u) << what;
        return;
    }
    for (size_t i = 0; i < song.messages.size(); ++i) {
        EXPECT_LE(song.messages[i].frame, song.lengthFrames) << what;
        if (i > 0) {
            EXPECT_LE(song.messages[i - 1].frame, song.messages[i].frame) << what;
        }
        EXPECT_GE(song.messages[i].status, 0x80) << what;
        EXPECT_LT(song.messages[i].status, 0xF0) << what;
    }
}

TEST(MidiSong, DamagedFilesAreNoSongOrAnEmptyOne) {
    struct Case {
        const char* what;
        Bytes bytes;
        bool song;  // read as a (silent) song rather than refused
    };
    Bytes noTrack = Header(1, 96);
    Bytes emptyTrack = Header(1, 96);
    Append(emptyTrack, Track({}));
    Bytes onlyEnd = Header(1, 96);
    Append(onlyEnd, Track(kEndOfTrack));
    Bytes zeroDivision = Header(1, 0);
    Append(zeroDivision, Track({0x00, 0x90, 0x3C, 0x64}));
    Bytes zeroTempo = Header(1, 96);  // every event at once: a song of no length
    Append(zeroTempo, Track({0x00, 0xFF, 0x51, 0x03, 0, 0, 0, 0x60, 0x90, 0x3C, 0x64}));
    Bytes longTrack = Header(1, 96);  // says a megabyte, holds one note
    Append(longTrack, {'M', 'T', 'r', 'k', 0x00, 0x10, 0x00, 0x00, 0x00, 0x90, 0x3C, 0x64});
    const Case cases[] = {
        {"zero bytes", {}, false},
        {"magic only", {'M', 'T', 'h', 'd'}, false},
        {"header only", noTrack, false},
        {"zero division", zeroDivision, false},
        {"empty track", emptyTrack, true},
        {"end of track only", onlyEnd, true},
        {"zero tempo", zeroTempo, true},
    };
    for (const Case& c : cases) {
        MidiSong song;
        EXPECT_EQ(ReadMidiSong(c.bytes, 44100, song), c.song) << c.what;
        EXPECT_EQ(song.lengthFrames, 0u) << c.what;
        ExpectSane(c.bytes, c.what);
    }
    MidiSong song;
    ASSERT_TRUE(ReadMidiSong(longTrack, 44100, song));
    EXPECT_EQ(song.messages.size(), 1u);
}

TEST(MidiSong, EveryCutAndRandomDamageReadsSafely) {
    const Bytes whole = TwoTrackSong();
    for (size_t cut = 0; cut < whole.size(); ++cut)
        ExpectSane(Bytes(whole.begin(), whole.begin() + cut), "cut");
    std::mt19937 random(12345);
    for (int round = 0; round < 2000; ++round) {
        Bytes bytes = whole;
        const int flips = 1 + static_cast<int>(random() % 8);
        for (int i = 0; i < flips; ++i) bytes[random() % bytes.size()] = uint8_t(random());
        ExpectSane(bytes, "flipped");
        Bytes noise(random() % 200);
        for (uint8_t& b : noise) b = uint8_t(random());
        if (round % 2 == 0) noise.insert(noise.begin(), whole.begin(), whole.begin() + 14);
        ExpectSane(noise, "noise");
    }
}

// `tracks` tracks, each holding `count` copies of `event` and its end.
Bytes RepeatedSong(uint16_t tracks, size_t count, const Bytes& event) {
    Bytes events;
    for (size_t i = 0; i < count; ++i) Append(events, event);
    Append(events, kEndOfTrack);
    Bytes file = Header(tracks, 96);
    const Bytes track = Track(events);
    for (int t = 0; t < tracks; ++t) Append(file, track);
    return file;
}

// Every event counts against the limit whatever its kind, and every track
// one more: a song that holds exactly kMaxMidiEvents reads whole, one more
// event and the song is refused, not read in part. Tempo changes and other
// events that are no note are what a file full of them would otherwise make
// the reader keep (or spend its time on) without end.
TEST(MidiSong, ASongOfMoreEventsThanTheLimitIsNoSong) {
    const Bytes note = {0x01, 0x90, 0x3C, 0x64};  // a note every tick
    const Bytes tempo = {0x01, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20};
    const Bytes text = {0x01, 0xFF, 0x01, 0x00};
    const Bytes exclusive = {0x01, 0xF0, 0x01, 0xF7};
    const size_t limit = kMaxMidiEvents;
    struct Case {
        const char* what;
        uint16_t tracks;
        size_t count;  // per track
        Bytes event;
        bool isNote;
    } cases[] = {
        {"notes", 1, limit - 2, note, true},
        {"notes in four tracks", 4, limit / 4 - 2, note, true},
        {"tempo changes", 1, limit - 2, tempo, false},
        {"text events", 1, limit - 2, text, false},
        {"system exclusive messages", 1, limit - 2, exclusive, false},
        {"empty tracks", uint16_t(limit / 2), 0, {}, false},
    };
    for (const Case& c : cases) {
        const Bytes full = RepeatedSong(c.tracks, c.count, c.event);
        ASSERT_LE(full.size(), kMaxMidiFileBytes) << c.what;
        MidiSong song;
        ASSERT_TRUE(ReadMidiSong(full, 44100, song)) << c.what;
        EXPECT_EQ(song.messages.size(), c.isNote ? c.tracks * c.count : 0u) << c.what;
        EXPECT_EQ(song.lengthFrames > 0, c.count > 0) << c.what;

        // The same events and one more, in one track.
        const Bytes over = c.count > 0 ? RepeatedSong(1, c.tracks * (c.count + 2) - 1, c.event)
                                       : RepeatedSong(c.tracks + 1, 0, {});
        EXPECT_FALSE(ReadMidiSong(over, 44100, song)) << c.what;
        EXPECT_TRUE(song.messages.empty()) << c.what;
        EXPECT_EQ(song.lengthFrames, 0u) << c.what;
    }

    // A file of nothing but tempo changes, as long as a file may be.
    Bytes tempos;
    while (tempos.size() + tempo.size() <= kMaxMidiFileBytes - 30) Append(tempos, tempo);
    Bytes flood = Header(1, 96);
    Append(flood, Track(tempos));
    MidiSong song;
    EXPECT_FALSE(ReadMidiSong(flood, 44100, song));
    EXPECT_TRUE(song.messages.empty());
}

}  // namespace
