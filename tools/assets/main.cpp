// karsolde-assets DIR
// Writes the game's whole data folder: DIR/bmp (pictures), DIR/mid (music,
// MIDI and Ogg Vorbis) and DIR/wav (sound effects). Everything is made here
// from code, and the same program writes the same bytes every run.
// The folder is written as DIR.incomplete and renamed to DIR only when every
// file was written and closed, so a failed run (a full disk) leaves no folder
// that looks finished. An existing DIR is never touched.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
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
    {"mapmeka1.bmp", [] { return PaintUnitSheet(0, Livery::Player); }},
    {"mapmeka2.bmp", [] { return PaintUnitSheet(1, Livery::Player); }},
    {"mapmeka3.bmp", [] { return PaintUnitSheet(2, Livery::Player); }},
    {"mapmeka4.bmp", [] { return PaintUnitSheet(3, Livery::Player); }},
    {"mapenemy1.bmp", [] { return PaintUnitSheet(0, Livery::Enemy); }},
    {"mapenemy2.bmp", [] { return PaintUnitSheet(1, Livery::Enemy); }},
    {"mapenemy3.bmp", [] { return PaintUnitSheet(2, Livery::Enemy); }},
    {"mapenemy4.bmp", [] { return PaintUnitSheet(3, Livery::Enemy); }},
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

// The write and the close are both checked: a full disk often shows only
// when the buffered bytes are flushed at the close.
bool WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    bool ok = out != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (out != nullptr && std::fclose(out) != 0) ok = false;
    if (!ok) std::fprintf(stderr, "karsolde-assets: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
    return ok;
}

// Every file of the folder under `root`; stops at the first failure.
bool WriteFolder(const fs::path& root) {
    const fs::path bmp = root / "bmp", mid = root / "mid", wav = root / "wav";
    for (const auto& dir : {bmp, mid, wav}) {
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec) {
            std::fprintf(stderr, "karsolde-assets: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
            return false;
        }
    }
    for (const Picture& p : kPictures)
        if (!WriteFile(bmp / p.file, EncodeBmp(p.paint()))) return false;
    for (const std::string& name : MidiSongNames())
        if (!WriteFile(mid / (name + ".mid"), EncodeMidi(ComposeMidiSong(name)))) return false;
    for (const std::string& name : SynthSongNames())
        if (!WriteFile(mid / (name + ".ogg"), EncodeOgg(RenderScore(ComposeSong(name)), kSynthRate, 0.3f)))
            return false;
    return WriteFile(wav / "coin.wav", EncodeWav(CoinEffect(kSynthRate), kSynthRate)) &&
           WriteFile(wav / "up.wav", EncodeWav(UpEffect(kSynthRate), kSynthRate)) &&
           WriteFile(wav / "collect.wav", EncodeWav(CollectEffect(kSynthRate), kSynthRate));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: karsolde-assets DIR\n");
        return 2;
    }
    const double started = Seconds();
    fs::path root = fs::path(argv[1]).lexically_normal();
    if (!root.has_filename()) root = root.parent_path();  // "data/" names the folder "data"
    std::error_code ec;
    if (fs::exists(fs::symlink_status(root, ec))) {
        std::fprintf(stderr, "karsolde-assets: %s already exists; remove it or name a new folder\n", root.c_str());
        return 1;
    }
    // Left over from a run that was killed: ours by its name.
    const fs::path partial = root.string() + ".incomplete";
    fs::remove_all(partial, ec);
    if (!WriteFolder(partial)) {
        fs::remove_all(partial, ec);
        return 1;
    }
    fs::rename(partial, root, ec);
    if (ec) {
        std::fprintf(stderr, "karsolde-assets: cannot rename %s to %s: %s\n", partial.c_str(), root.c_str(),
                     ec.message().c_str());
        fs::remove_all(partial, ec);
        return 1;
    }
    std::printf("karsolde-assets: wrote %s in %.0f ms\n", root.c_str(), (Seconds() - started) * 1000);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
