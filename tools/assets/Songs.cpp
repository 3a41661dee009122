// The composer. Each piece is a row of a small table: key, scale, tempo,
// chord progression, styles and instruments. The melody follows a classic
// eight-bar phrase (motif, answer, motif, development, cadence) built from
// chord tones on the beats and scale steps between them; a fixed seed per
// piece makes the same tune every run.
#include "tools/assets/Songs.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "tools/assets/Canvas.h"

namespace {

enum class Scale { Major, Minor, HarmonicMinor, Dorian, Phrygian, Mixolydian };
enum class Bass { Root, RootFifth, Walking, Pulse, Waltz, Octaves };
enum class Chords { Pad, Stabs, Arpeggio, Waltz, Strum, None };
enum class Drums { None, Light, Rock, March, Waltz, Drive, Shuffle, Tambourine };

struct Piece {
    const char* name;
    int tempo, beatsPerBar, root;  // root: MIDI note of the tonic near middle C
    Scale scale;
    const char* progression;        // one scale degree per bar, repeated to `bars`
    int bars;
    Bass bass;
    Chords chords;
    Drums drums;
    int melodyProgram, harmonyProgram, bassProgram;
    uint32_t seed;
    int melodyDensity;              // 0 calm .. 2 busy
    double level;                   // dB on every channel volume, see Louder
};

const Piece kPieces[] = {
    {"title", 108, 4, 62, Scale::Major, "1 5 6 4 1 5 4 5 6 4 1 5 6 4 5 1", 16, Bass::RootFifth, Chords::Pad, Drums::March, 60, 48, 32, 11, 1, -6.2},
    {"field", 120, 4, 67, Scale::Mixolydian, "1 7 4 1 1 7 4 5", 16, Bass::Pulse, Chords::Strum, Drums::Rock, 73, 25, 33, 23, 1, -3.1},
    {"town1", 100, 3, 65, Scale::Major, "1 4 1 5 1 4 5 1", 16, Bass::Waltz, Chords::Waltz, Drums::Waltz, 79, 24, 32, 31, 1, -5.1},
    {"town2", 116, 4, 69, Scale::Major, "1 4 5 1 6 4 5 1", 16, Bass::RootFifth, Chords::Strum, Drums::Light, 21, 105, 32, 41, 1, -0.4},
    {"town3", 96, 4, 64, Scale::Phrygian, "1 2 1 7 1 2 3 1", 16, Bass::Root, Chords::Pad, Drums::Tambourine, 104, 48, 33, 53, 1, 4.6},
    {"town4", 88, 3, 62, Scale::Dorian, "1 4 1 7 1 4 5 1", 16, Bass::Waltz, Chords::Arpeggio, Drums::Waltz, 75, 46, 32, 61, 0, -2.1},
    {"town5", 104, 4, 70, Scale::Major, "1 6 2 5 1 6 2 5", 16, Bass::Walking, Chords::Stabs, Drums::Shuffle, 11, 4, 32, 71, 1, -1.7},
    {"town6", 80, 4, 61, Scale::HarmonicMinor, "1 6 4 5 1 6 2 5", 16, Bass::Root, Chords::Pad, Drums::Light, 10, 52, 32, 83, 0, 3.1},
    {"store1", 128, 4, 60, Scale::Major, "1 6 4 5 1 6 2 5", 16, Bass::Octaves, Chords::Stabs, Drums::Rock, 12, 4, 33, 97, 2, 1.1},
    {"office1", 96, 4, 65, Scale::Major, "1 3 4 5 1 3 4 1", 16, Bass::RootFifth, Chords::Arpeggio, Drums::Light, 71, 0, 32, 101, 1, -1.5},
    {"guild1", 84, 4, 58, Scale::Major, "1 4 5 1 6 4 5 1", 16, Bass::Root, Chords::Pad, Drums::March, 61, 48, 57, 113, 0, 2.1},
    {"customs1", 112, 4, 67, Scale::Major, "1 2 5 1 4 2 5 1", 16, Bass::RootFifth, Chords::Stabs, Drums::Light, 73, 45, 32, 127, 1, -2.4},
    {"battle1", 150, 4, 57, Scale::Minor, "1 6 7 5 1 6 4 5", 24, Bass::Pulse, Chords::Arpeggio, Drums::Drive, 81, 80, 38, 131, 2, 0.0},
    {"battle2", 160, 4, 64, Scale::HarmonicMinor, "1 4 5 1 6 4 5 5", 24, Bass::Octaves, Chords::Stabs, Drums::Drive, 80, 81, 38, 137, 2, 0.0},
    {"battle3", 168, 4, 62, Scale::Minor, "1 7 6 5 4 6 5 5", 32, Bass::Pulse, Chords::Arpeggio, Drums::Drive, 81, 80, 38, 139, 2, 0.0},
    {"ending", 84, 4, 60, Scale::Major, "1 5 6 3 4 1 4 5", 16, Bass::RootFifth, Chords::Arpeggio, Drums::Light, 73, 48, 32, 149, 0, 0.0},
};

// The loudness of a MIDI piece depends on the game's General MIDI sound
// font (TimGM6mb): its instruments differ by many dB. Each piece's `level`
// was measured against that font so that every piece plays at one loudness;
// the synthesised pieces are levelled by the synthesiser itself (level 0).
// Channel volume (controller 7) acts as 40 log10(v / 127) dB.
int LouderVolume(int volume, double db) {
    return std::clamp(int(std::lround(volume * std::pow(10.0, db / 40))), 1, 127);
}

void Louder(Score& s, double db) {
    for (int& v : s.volumes) v = LouderVolume(v, db);
}

const int kScales[6][7] = {
    {0, 2, 4, 5, 7, 9, 11}, {0, 2, 3, 5, 7, 8, 10}, {0, 2, 3, 5, 7, 8, 11},
    {0, 2, 3, 5, 7, 9, 10}, {0, 1, 3, 5, 7, 8, 10}, {0, 2, 4, 5, 7, 9, 10},
};

// Rhythms of one bar in eighth notes (0-terminated).
const int kRhythms4[3][6][9] = {
    {{4, 4}, {2, 2, 4}, {6, 2}, {4, 2, 2}, {8}, {2, 6}},
    {{2, 2, 2, 2}, {3, 1, 2, 2}, {2, 2, 4}, {1, 1, 2, 4}, {6, 2}, {2, 1, 1, 4}},
    {{1, 1, 2, 1, 1, 2}, {2, 1, 1, 2, 2}, {1, 1, 1, 1, 2, 2}, {3, 1, 3, 1}, {2, 2, 4}, {1, 1, 2, 4}},
};
const int kRhythms3[3][6][9] = {
    {{4, 2}, {6}, {2, 4}, {4, 2}, {6}, {2, 2, 2}},
    {{2, 2, 2}, {3, 1, 2}, {4, 2}, {2, 1, 1, 2}, {6}, {2, 4}},
    {{1, 1, 2, 2}, {2, 1, 1, 2}, {2, 2, 2}, {3, 1, 2}, {1, 1, 4}, {2, 4}},
};

class Composer {
public:
    explicit Composer(const Piece& p) : p_(p) {
        std::istringstream in(p.progression);
        int d;
        while (in >> d) degrees_.push_back(d - 1);
    }

    Score Compose() {
        Score s;
        s.title = p_.name;
        s.tempo = p_.tempo;
        s.beatsPerBar = p_.beatsPerBar;
        s.bars = p_.bars;
        s.programs[kMelody] = p_.melodyProgram;
        s.programs[kHarmony] = p_.harmonyProgram;
        s.programs[kBass] = p_.bassProgram;
        s.volumes[kMelody] = 100;
        s.volumes[kHarmony] = 64;
        s.volumes[kBass] = 88;
        s.volumes[kDrumChannel] = 80;
        for (int bar = 0; bar < p_.bars; ++bar) {
            Melody(s, bar);
            Harmony(s, bar);
            BassLine(s, bar);
            Drum(s, bar);
        }
        Louder(s, p_.level);
        return s;
    }

private:
    int Degree(int bar) const { return degrees_[bar % degrees_.size()]; }
    // Pitch of scale step `step` counted from the tonic (may be negative or beyond 7).
    int Pitch(int step) const {
        int oct = step >= 0 ? step / 7 : -((-step + 6) / 7);
        int idx = step - oct * 7;
        return p_.root + 12 * oct + kScales[int(p_.scale)][idx];
    }
    bool IsChordTone(int step, int bar) const {
        int rel = ((step - Degree(bar)) % 7 + 7) % 7;
        return rel == 0 || rel == 2 || rel == 4;
    }
    // The lead sits at or above E4 whatever the key.
    int MelodyOctave() const { return p_.root < 64 ? 12 : 0; }
    int BarTicks() const { return p_.beatsPerBar * kTicksPerBeat; }

    void Melody(Score& s, int bar) {
        // Motif plan of every eight bars: a b a c | a b d cadence.
        static const int plan[8] = {0, 1, 0, 2, 0, 1, 3, 4};
        int phraseBar = bar % 8;
        bool last = bar == p_.bars - 1 || phraseBar == 7;
        int motif = plan[phraseBar] + (bar / 8 % 2) * 5 * (phraseBar >= 4);
        Rng local(p_.seed * 131 + motif);
        const auto& table = p_.beatsPerBar == 3 ? kRhythms3 : kRhythms4;
        const int* rhythm = last ? (p_.beatsPerBar == 3 ? table[0][1] : table[0][4])
                                 : table[p_.melodyDensity][local.Int(0, 5)];
        int tick = bar * BarTicks();
        for (int k = 0; k < 9 && rhythm[k]; ++k) {
            int len = rhythm[k] * kTicksPerBeat / 2;
            bool strong = (tick % kTicksPerBeat) == 0;
            if (last && k == 0) {
                // Cadence: land on the tonic of the nearest octave.
                step_ = step_ >= 4 ? 7 : 0;
            } else if (strong) {
                // Leap to a chord tone in the running direction, one to four steps away.
                if (step_ >= 9) dir_ = -1;
                else if (step_ <= 0) dir_ = 1;
                else if (local.Int(0, 9) < 3) dir_ = -dir_;
                int found = step_;
                int skip = local.Int(0, 3) == 0 ? 1 : 0;
                for (int d = 1; d <= 4; ++d)
                    if (IsChordTone(step_ + dir_ * d, bar)) {
                        found = step_ + dir_ * d;
                        if (skip-- <= 0) break;
                    }
                step_ = found;
            } else {
                // Passing note: a scale step, mostly onward.
                step_ += local.Int(0, 9) < 7 ? dir_ : -dir_;
            }
            step_ = std::clamp(step_, -2, 10);
            bool rest = !last && k > 0 && local.Int(0, 11) == 0;
            // The piece's last note is held to the loop point, so the tune
            // runs on into the first bar again with no drop in level.
            int held = bar == p_.bars - 1 ? len : len * 9 / 10;
            if (!rest)
                s.notes.push_back({tick, held, kMelody, Pitch(step_) + MelodyOctave(), 96 + (strong ? 14 : 0)});
            tick += len;
        }
    }

    std::vector<int> ChordPitches(int bar, int octaveShift) const {
        int d = Degree(bar);
        return {Pitch(d) + octaveShift, Pitch(d + 2) + octaveShift, Pitch(d + 4) + octaveShift};
    }

    void Harmony(Score& s, int bar) {
        int t0 = bar * BarTicks(), beat = kTicksPerBeat;
        auto chord = ChordPitches(bar, 0);
        auto add = [&](int tick, int len, int vel) {
            for (int p : chord) s.notes.push_back({tick, len, kHarmony, p, vel});
        };
        switch (p_.chords) {
        case Chords::None:
            break;
        case Chords::Pad:
            add(t0, BarTicks() - 10, 70);
            break;
        case Chords::Stabs:
            for (int b = 1; b < p_.beatsPerBar; b += 2) add(t0 + b * beat, beat / 2, 80);
            if (p_.beatsPerBar == 4) add(t0 + 3 * beat + beat / 2, beat / 3, 64);
            break;
        case Chords::Waltz:
            for (int b = 1; b < p_.beatsPerBar; ++b) add(t0 + b * beat, beat * 3 / 4, 70);
            break;
        case Chords::Strum:
            for (int b = 0; b < p_.beatsPerBar; ++b) add(t0 + b * beat, beat * 7 / 8, b == 0 ? 84 : 66);
            break;
        case Chords::Arpeggio: {
            int order[4] = {0, 1, 2, 1};
            for (int e = 0; e < p_.beatsPerBar * 2; ++e) {
                int p = chord[order[e % 4]] + (e % 8 >= 4 ? 12 : 0);
                s.notes.push_back({t0 + e * beat / 2, beat / 2 - 10, kHarmony, p, e % 2 ? 62 : 78});
            }
            break;
        }
        }
    }

    void BassLine(Score& s, int bar) {
        int t0 = bar * BarTicks(), beat = kTicksPerBeat;
        int d = Degree(bar);
        int root = Pitch(d) - 24, fifth = Pitch(d + 4) - 24, third = Pitch(d + 2) - 24;
        while (root < 36) root += 12, fifth += 12, third += 12;
        auto add = [&](int tick, int len, int p, int vel) { s.notes.push_back({tick, len, kBass, p, vel}); };
        switch (p_.bass) {
        case Bass::Root:
            add(t0, BarTicks() - 20, root, 96);
            break;
        case Bass::RootFifth:
            add(t0, BarTicks() / 2 - 20, root, 100);
            add(t0 + BarTicks() / 2, BarTicks() / 2 - 20, fifth, 88);
            break;
        case Bass::Walking: {
            int next = Pitch(Degree(bar + 1)) - 24;
            while (next < 36) next += 12;
            int line[4] = {root, third, fifth, next + (next > fifth ? -1 : 1)};
            for (int b = 0; b < 4; ++b) add(t0 + b * beat, beat - 30, line[b], b == 0 ? 100 : 86);
            break;
        }
        case Bass::Pulse:
            for (int e = 0; e < p_.beatsPerBar * 2; ++e) add(t0 + e * beat / 2, beat / 2 - 30, root, e % 2 ? 84 : 104);
            break;
        case Bass::Octaves:
            for (int e = 0; e < p_.beatsPerBar * 2; ++e) add(t0 + e * beat / 2, beat / 2 - 30, root + (e % 2) * 12, 96);
            break;
        case Bass::Waltz:
            add(t0, beat * 2, root, 100);
            add(t0 + 2 * beat, beat - 20, fifth, 80);
            break;
        }
    }

    void Drum(Score& s, int bar) {
        const int kick = 36, snare = 38, hat = 42, openHat = 46, crash = 49, ride = 51, tambourine = 54, tom = 45;
        int t0 = bar * BarTicks(), beat = kTicksPerBeat, half = beat / 2;
        auto hit = [&](int tick, int p, int vel) { s.notes.push_back({tick, half / 2, kDrumChannel, p, vel}); };
        // A crash opens every phrase but the first: the loop point stays as
        // loud as the bar before it.
        bool phraseStart = bar % 8 == 0 && bar > 0;
        bool fillBar = bar % 8 == 7;
        switch (p_.drums) {
        case Drums::None:
            break;
        case Drums::Light:
            hit(t0, kick, 80);
            for (int e = 0; e < p_.beatsPerBar * 2; ++e) hit(t0 + e * half, hat, e % 2 ? 44 : 60);
            hit(t0 + 2 * beat, snare, 58);
            break;
        case Drums::Rock:
            if (phraseStart) hit(t0, crash, 90);
            for (int e = 0; e < 8; ++e) hit(t0 + e * half, hat, e % 2 ? 56 : 74);
            hit(t0, kick, 100);
            hit(t0 + 2 * beat, kick, 92);
            hit(t0 + 2 * beat + half, kick, 70);
            hit(t0 + beat, snare, 92);
            hit(t0 + 3 * beat, snare, 96);
            break;
        case Drums::March:
            if (phraseStart) hit(t0, crash, 84);
            hit(t0, kick, 96);
            hit(t0 + 2 * beat, kick, 86);
            for (int e = 0; e < 8; ++e) hit(t0 + e * half, snare, e % 2 ? 40 : (e % 4 ? 62 : 78));
            if (fillBar)
                for (int e = 0; e < 4; ++e) hit(t0 + 3 * beat + e * beat / 4, snare, 70 + 6 * e);
            break;
        case Drums::Waltz:
            hit(t0, kick, 78);
            hit(t0 + beat, hat, 52);
            hit(t0 + 2 * beat, hat, 48);
            break;
        case Drums::Drive:
            if (phraseStart) hit(t0, crash, 100);
            for (int e = 0; e < 8; ++e) hit(t0 + e * half, e % 4 == 3 ? openHat : hat, e % 2 ? 64 : 84);
            for (int e : {0, 3, 4, 6}) hit(t0 + e * half, kick, 108);
            hit(t0 + beat, snare, 104);
            hit(t0 + 3 * beat, snare, 108);
            if (fillBar)
                for (int e = 0; e < 4; ++e) hit(t0 + 3 * beat + e * beat / 4, e < 2 ? tom : snare, 90 + 5 * e);
            break;
        case Drums::Shuffle:
            hit(t0, kick, 86);
            hit(t0 + 2 * beat + beat * 2 / 3, kick, 70);
            for (int b = 0; b < 4; ++b) {
                hit(t0 + b * beat, ride, 70);
                hit(t0 + b * beat + beat * 2 / 3, ride, 50);
            }
            hit(t0 + beat, snare, 62);
            hit(t0 + 3 * beat, snare, 66);
            break;
        case Drums::Tambourine:
            hit(t0, tom, 84);
            hit(t0 + beat + half, tom, 70);
            hit(t0 + 2 * beat, tom, 78);
            for (int e = 0; e < 8; ++e) hit(t0 + e * half, tambourine, e % 2 ? 40 : 58);
            break;
        }
    }

    const Piece& p_;
    std::vector<int> degrees_;
    int step_ = 4;
    int dir_ = 1;
};

// The two short pieces after a battle, written out note by note:
// pitch, start and length in eighth notes.
struct Written {
    int pitch, start, length;
};

Score WrittenPiece(const char* name, int tempo, int bars, double level, int melodyProgram, int harmonyProgram,
                   const std::vector<Written>& melody, const std::vector<Written>& chords,
                   const std::vector<Written>& bass) {
    Score s;
    s.title = name;
    s.tempo = tempo;
    s.bars = bars;
    s.programs[kMelody] = melodyProgram;
    s.programs[kHarmony] = harmonyProgram;
    s.programs[kBass] = 32;
    const int e = kTicksPerBeat / 2;
    for (auto w : melody) s.notes.push_back({w.start * e, w.length * e - 20, kMelody, w.pitch, 112});
    for (auto w : chords) s.notes.push_back({w.start * e, w.length * e - 20, kHarmony, w.pitch, 80});
    for (auto w : bass) s.notes.push_back({w.start * e, w.length * e - 20, kBass, w.pitch, 100});
    Louder(s, level);
    return s;
}

Score Win() {
    // A brass fanfare: a rising C major call that lands on a held chord.
    Score s = WrittenPiece("win", 132, 3, -2.6, 56, 61,
                           {{67, 0, 1}, {67, 1, 1}, {67, 2, 1}, {72, 3, 3}, {70, 6, 1}, {72, 7, 1},
                            {74, 8, 2}, {76, 10, 2}, {79, 12, 2}, {84, 14, 10}},
                           {{60, 0, 6}, {64, 0, 6}, {67, 0, 6}, {58, 6, 2}, {65, 6, 2}, {70, 6, 2},
                            {62, 8, 6}, {67, 8, 6}, {71, 8, 6}, {64, 14, 10}, {67, 14, 10}, {72, 14, 10}},
                           {{48, 0, 6}, {46, 6, 2}, {43, 8, 6}, {36, 14, 10}});
    const int e = kTicksPerBeat / 2;
    for (int k : {0, 3, 8, 14}) s.notes.push_back({k * e, e, kDrumChannel, k == 14 ? 49 : 38, 100});
    for (int k = 0; k < 4; ++k) s.notes.push_back({12 * e + k * e / 2, e / 2, kDrumChannel, 38, 70 + 8 * k});
    return s;
}

Score Lose() {
    // A slow falling line in A minor over a sinking bass.
    return WrittenPiece("lose", 80, 3, -3.5, 71, 48,
                        {{76, 0, 2}, {74, 2, 2}, {72, 4, 2}, {71, 6, 2}, {69, 8, 3}, {68, 11, 1},
                         {69, 12, 12}},
                        {{60, 0, 8}, {64, 0, 8}, {69, 0, 8}, {62, 8, 4}, {65, 8, 4}, {68, 8, 4},
                         {57, 12, 12}, {60, 12, 12}, {64, 12, 12}},
                        {{45, 0, 4}, {43, 4, 4}, {41, 8, 4}, {40, 10, 2}, {33, 12, 12}});
}

}  // namespace

Score ComposeSong(const std::string& name) {
    if (name == "win") return Win();
    if (name == "lose") return Lose();
    for (const Piece& p : kPieces)
        if (name == p.name) return Composer(p).Compose();
    return Score{};
}

// TimGM6mb's string ensemble (program 48) is a wide stereo pair whose two
// sides largely cancel when a speaker folds them to mono, and it is loud:
// at the harmony's usual volume it carries a piece on two speakers and
// leaves it thin on one. It plays this much quieter, under the melody and
// the bass, which hold their level on one speaker.
constexpr int kStringEnsemble = 48;
constexpr double kStringEnsembleTrimDb = -15.0;

Score ComposeMidiSong(const std::string& name) {
    Score s = ComposeSong(name);
    for (int channel = 0; channel < 16; ++channel)
        if (channel != kDrumChannel && s.programs[channel] == kStringEnsemble)
            s.volumes[channel] = LouderVolume(s.volumes[channel], kStringEnsembleTrimDb);
    return s;
}

std::vector<std::string> MidiSongNames() {
    return {"title", "field", "town1", "town2", "town3", "town4", "town5", "town6",
            "store1", "office1", "guild1", "customs1", "win", "lose"};
}

std::vector<std::string> SynthSongNames() { return {"battle1", "battle2", "battle3", "ending"}; }
