// karsolde-assets DIR
// Writes the game's whole data folder: DIR/bmp (pictures), DIR/mid (music,
// MIDI and Ogg Vorbis) and DIR/wav (sound effects). Everything is made here
// from code, and the same program writes the same bytes every run.
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tools/assets/AudioFiles.h"
#include "tools/assets/Bmp.h"
#include "tools/assets/Midi.h"
#include "tools/assets/Sheets.h"
#include "tools/assets/Songs.h"
#include "tools/assets/Synth.h"

namespace fs = std::filesystem;

namespace {

struct Picture {
    const char* file;
    std::function<Canvas()> paint;
};

const Picture kPictures[] = {
    {"map.bmp", PaintTileSheet},
    {"mapmeka1.bmp", [] { return PaintUnitSheet(0); }},
    {"mapmeka2.bmp", [] { return PaintUnitSheet(1); }},
    {"mapmeka3.bmp", [] { return PaintUnitSheet(2); }},
    {"mapmeka4.bmp", [] { return PaintUnitSheet(3); }},
    {"meka1.bmp", PaintPortraitSheet},
    {"town.bmp", PaintFacilitySheet},
    {"townBack.bmp", PaintTownBacks},
    {"requestOffice.bmp", PaintOffices},
    {"store.bmp", PaintStores},
    {"customs.bmp", PaintCustoms},
    {"guild.bmp", PaintGuilds},
    {"WorldMap.bmp", PaintWorldMap},
    {"title.bmp", PaintTitle},
};

double Seconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + ts.tv_nsec / 1e9;
}

bool WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "karsolde-assets: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: karsolde-assets DIR\n");
        return 2;
    }
    const double started = Seconds();
    const fs::path root = argv[1];
    const fs::path bmp = root / "bmp", mid = root / "mid", wav = root / "wav";
    std::error_code ec;
    for (const auto& dir : {bmp, mid, wav}) {
        fs::create_directories(dir, ec);
        if (ec) {
            std::fprintf(stderr, "karsolde-assets: cannot create %s\n", dir.c_str());
            return 1;
        }
    }
    bool ok = true;
    for (const Picture& p : kPictures) ok = WriteFile(bmp / p.file, EncodeBmp(p.paint())) && ok;
    for (const std::string& name : MidiSongNames())
        ok = WriteFile(mid / (name + ".mid"), EncodeMidi(ComposeSong(name))) && ok;
    for (const std::string& name : SynthSongNames())
        ok = WriteFile(mid / (name + ".ogg"), EncodeOgg(RenderScore(ComposeSong(name)), kSynthRate, 0.3f)) && ok;
    ok = WriteFile(wav / "coin.wav", EncodeWav(CoinEffect(kSynthRate), kSynthRate)) && ok;
    ok = WriteFile(wav / "up.wav", EncodeWav(UpEffect(kSynthRate), kSynthRate)) && ok;
    ok = WriteFile(wav / "collect.wav", EncodeWav(CollectEffect(kSynthRate), kSynthRate)) && ok;
    std::printf("karsolde-assets: wrote %s in %.0f ms\n", root.c_str(), (Seconds() - started) * 1000);
    return ok ? 0 : 1;
}
