// karsolde-midi-to-ogg SOUNDFONT IN.mid OUT.ogg: renders a song with
// fluidsynth, as the desktop game plays it, to the Ogg file the builds that
// play no MIDI (the web page, Windows) play instead; dist/render-songs.sh runs
// it over a data folder. The song ends where the MIDI file ends, so a looping
// song loops without a gap.
#include <fluidsynth.h>

#include <cstdio>
#include <exception>
#include <vector>

#include "tools/assets/AudioFiles.h"

namespace {

constexpr int kRate = 44100;
constexpr int kBlock = 512;
constexpr float kQuality = 0.2f;
constexpr double kLongestSeconds = 600;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: karsolde-midi-to-ogg SOUNDFONT IN.mid OUT.ogg\n");
        return 2;
    }
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", kRate);
    fluid_settings_setint(settings, "synth.reverb.active", 1);
    fluid_settings_setint(settings, "synth.chorus.active", 1);
    fluid_synth_t* synth = new_fluid_synth(settings);
    fluid_player_t* player = new_fluid_player(synth);
    if (fluid_synth_sfload(synth, argv[1], 1) == FLUID_FAILED ||
        fluid_player_add(player, argv[2]) != FLUID_OK || fluid_player_play(player) != FLUID_OK) {
        std::fprintf(stderr, "karsolde-midi-to-ogg: cannot play %s with %s\n", argv[2], argv[1]);
        return 1;
    }
    // Stereo blocks mixed down to the mono the game's own Ogg files use.
    std::vector<float> mono, left(kBlock), right(kBlock);
    while (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING &&
           mono.size() < kLongestSeconds * kRate) {
        fluid_synth_write_float(synth, kBlock, left.data(), 0, 1, right.data(), 0, 1);
        for (int i = 0; i < kBlock; ++i) mono.push_back((left[i] + right[i]) / 2);
    }
    delete_fluid_player(player);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    try {
        const std::vector<uint8_t> ogg = EncodeOgg(mono, kRate, kQuality);
        std::FILE* out = std::fopen(argv[3], "wb");
        if (!out || std::fwrite(ogg.data(), 1, ogg.size(), out) != ogg.size() || std::fclose(out) != 0) {
            std::fprintf(stderr, "karsolde-midi-to-ogg: cannot write %s\n", argv[3]);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "karsolde-midi-to-ogg: %s\n", e.what());
        return 1;
    }
    return 0;
}
