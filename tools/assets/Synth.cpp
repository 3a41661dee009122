#include "tools/assets/Synth.h"

#include <algorithm>
#include <cmath>

#include "tools/assets/Canvas.h"

namespace {

double Frequency(int pitch) { return 440.0 * std::pow(2.0, (pitch - 69) / 12.0); }

enum class Wave { Sine, Square, Saw, Triangle, Pulse25 };

double Osc(Wave w, double phase) {
    double f = phase - std::floor(phase);
    switch (w) {
    case Wave::Sine: return std::sin(2 * M_PI * f);
    case Wave::Square: return f < 0.5 ? 0.6 : -0.6;
    case Wave::Pulse25: return f < 0.25 ? 0.9 : -0.3;  // zero mean: no DC under the tone
    case Wave::Saw: return 2 * f - 1;
    case Wave::Triangle: return f < 0.5 ? 4 * f - 1 : 3 - 4 * f;
    }
    return 0;
}

struct Voice {
    Wave wave;
    double attack, decay, sustain, release;  // seconds, seconds, level, seconds
    double gain;
    double detune;      // a second oscillator this many semitones away (0 = none)
    double vibrato;     // depth in semitones
    double lowpass;     // one-pole coefficient 0..1 (1 = open)
};

// Timbre of a melodic channel, chosen by its General MIDI program family.
Voice VoiceFor(int program, int channel) {
    if (channel == kBass) return {Wave::Saw, 0.005, 0.15, 0.5, 0.05, 0.42, 0, 0, 0.18};
    if (program >= 80 && program <= 87)  // synth leads
        return {program == 80 ? Wave::Square : Wave::Saw, 0.01, 0.2, 0.6, 0.08, channel == kMelody ? 0.26 : 0.13, 0.08, 0.12, 0.45};
    if (program >= 72 && program <= 79)  // flutes and pipes
        return {Wave::Triangle, 0.06, 0.2, 0.8, 0.2, 0.34, 0, 0.15, 0.7};
    if (program >= 40 && program <= 55)  // strings and choir: a soft pad
        return {Wave::Saw, 0.35, 0.4, 0.8, 0.6, 0.09, 0.12, 0, 0.12};
    return {Wave::Pulse25, 0.005, 0.3, 0.3, 0.1, 0.18, 0, 0, 0.35};
}

double Envelope(const Voice& v, double t, double held) {
    double level;
    if (t < v.attack) level = t / v.attack;
    else if (t < v.attack + v.decay) level = 1 - (1 - v.sustain) * (t - v.attack) / v.decay;
    else level = v.sustain;
    if (t > held) level *= std::max(0.0, 1 - (t - held) / v.release);
    return level;
}

void AddTone(std::vector<float>& out, int rate, int start, double seconds, int pitch, double velocity,
             const Voice& v) {
    int total = int((seconds + v.release) * rate);
    double f = Frequency(pitch), f2 = Frequency(pitch + v.detune);
    double ph = 0, ph2 = 0.25, lp = 0;
    size_t n = out.size();
    for (int i = 0; i < total; ++i) {
        double t = double(i) / rate;
        double vib = v.vibrato > 0 && t > 0.15 ? std::pow(2.0, v.vibrato / 12 * std::sin(2 * M_PI * 5.5 * t)) : 1;
        ph += f * vib / rate;
        ph2 += f2 * vib / rate;
        double s = Osc(v.wave, ph);
        if (v.detune != 0) s = 0.6 * (s + Osc(v.wave, ph2));
        lp += v.lowpass * (s - lp);
        out[(size_t(start) + i) % n] += float(lp * Envelope(v, t, seconds) * v.gain * velocity);
    }
}

void AddDrum(std::vector<float>& out, int rate, int start, int pitch, double velocity, Rng& rng) {
    size_t n = out.size();
    double ph = 0, hp = 0, prev = 0;
    auto put = [&](int i, double s) { out[(size_t(start) + i) % n] += float(s * velocity); };
    switch (pitch) {
    case 35: case 36: {  // kick: a falling sine thump
        for (int i = 0; i < int(0.25 * rate); ++i) {
            double t = double(i) / rate;
            ph += (45 + 110 * std::exp(-t * 30)) / rate;
            put(i, 0.7 * std::sin(2 * M_PI * ph) * std::exp(-t * 14));
        }
        break;
    }
    case 38: case 40: {  // snare: noise over a short tone
        for (int i = 0; i < int(0.2 * rate); ++i) {
            double t = double(i) / rate;
            ph += 185.0 / rate;
            put(i, (0.45 * (rng.Real() * 2 - 1) * std::exp(-t * 22) + 0.3 * std::sin(2 * M_PI * ph) * std::exp(-t * 30)));
        }
        break;
    }
    case 41: case 43: case 45: case 47: case 48: case 50: {  // toms
        double base = 90 + (pitch - 41) * 12;
        for (int i = 0; i < int(0.3 * rate); ++i) {
            double t = double(i) / rate;
            ph += (base + 60 * std::exp(-t * 20)) / rate;
            put(i, 0.6 * std::sin(2 * M_PI * ph) * std::exp(-t * 10));
        }
        break;
    }
    default: {  // cymbals and hats: high-passed noise
        double decay = pitch == 42 ? 45 : pitch == 46 ? 12 : pitch == 54 ? 25 : 4;
        double level = pitch == 49 ? 0.35 : 0.22;
        for (int i = 0; i < int(std::min(1.2, 6 / decay) * rate); ++i) {
            double t = double(i) / rate;
            double s = rng.Real() * 2 - 1;
            hp = 0.6 * (hp + s - prev);
            prev = s;
            put(i, level * hp * std::exp(-t * decay));
        }
        break;
    }
    }
}

double Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    return s.empty() ? 0 : std::sqrt(sum / double(s.size()));
}

// Scales the samples to an RMS level in dB of full scale.
void SetLevel(std::vector<float>& s, double rmsDb) {
    double gain = std::pow(10.0, rmsDb / 20) / std::max(1e-9, Rms(s));
    for (float& v : s) v = float(v * gain);
}

// A soft limiter: the 99.5th percentile of the level lands near 0.75 and
// tanh rounds off the rarer peaks, so drum hits do not squash the tune.
std::vector<float> Limit(std::vector<float> out) {
    std::vector<float> levels;
    for (size_t i = 0; i < out.size(); i += 5) levels.push_back(std::abs(out[i]));
    if (levels.empty()) return out;
    size_t k = levels.size() * 995 / 1000;
    std::nth_element(levels.begin(), levels.begin() + long(k), levels.end());
    double ref = std::max(1e-6, double(levels[k]));
    for (float& s : out) s = float(std::tanh(s / ref) * 0.85);
    return out;
}

}  // namespace

std::vector<float> RenderScore(const Score& score, int rate) {
    double secondsPerTick = 60.0 / score.tempo / kTicksPerBeat;
    size_t length = size_t(score.LengthTicks() * secondsPerTick * rate);
    std::vector<float> out(length, 0.0f);
    Rng rng(7);
    for (const Note& n : score.notes) {
        int start = int(n.tick * secondsPerTick * rate);
        double vel = n.velocity / 127.0 * score.volumes[n.channel] / 100.0;
        if (n.channel == kDrumChannel)
            AddDrum(out, rate, start, n.pitch, vel, rng);
        else
            AddTone(out, rate, start, n.length * secondsPerTick, n.pitch, vel, VoiceFor(score.programs[n.channel], n.channel));
    }
    out = Limit(std::move(out));
    SetLevel(out, kMusicRmsDb);
    return out;
}

namespace {

std::vector<float> Blips(int rate, const std::vector<std::pair<int, double>>& notes, double step, Wave w,
                         double tail) {
    std::vector<float> out(size_t((step * notes.size() + tail) * rate), 0.0f);
    Voice v{w, 0.002, 0.05, 0.5, tail, 0.5, 0, 0, 0.6};
    for (size_t k = 0; k < notes.size(); ++k)
        AddTone(out, rate, int(k * step * rate), step * 0.8, notes[k].first, notes[k].second, v);
    // The loop folding of AddTone never wraps here: the buffer has room for every tail.
    // A short fade at each end makes the first and last samples silence, and
    // the offset removed under that window leaves no DC: no click, no thump.
    const size_t n = out.size(), in = size_t(0.002 * rate), fade = size_t(0.02 * rate);
    std::vector<double> window(n, 1.0);
    for (size_t i = 0; i < n; ++i) {
        if (i < in) window[i] = double(i) / in;
        if (n - 1 - i < fade) window[i] = std::min(window[i], 0.5 - 0.5 * std::cos(M_PI * double(n - 1 - i) / fade));
    }
    double weighted = 0, total = 0;
    for (size_t i = 0; i < n; ++i) weighted += window[i] * out[i], total += window[i];
    const double offset = weighted / total;
    for (size_t i = 0; i < n; ++i) out[i] = float((out[i] - offset) * window[i]);
    SetLevel(out, kEffectRmsDb);
    return out;
}

}  // namespace

std::vector<float> CoinEffect(int rate) { return Blips(rate, {{88, 0.8}, {95, 1.0}}, 0.07, Wave::Square, 0.25); }

std::vector<float> UpEffect(int rate) {
    return Blips(rate, {{72, 0.7}, {76, 0.8}, {79, 0.9}, {84, 1.0}}, 0.06, Wave::Pulse25, 0.2);
}

std::vector<float> CollectEffect(int rate) {
    return Blips(rate, {{91, 1.0}, {86, 0.9}, {83, 0.8}, {79, 0.7}}, 0.05, Wave::Triangle, 0.22);
}
