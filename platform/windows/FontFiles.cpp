// The font files on Windows (see platform/text/FontFiles.h): the ones the game
// comes with, in fonts\ beside the program, read whole into memory.
#include "platform/text/FontFiles.h"

#include <cstdio>

#include "platform/system/PathText.h"
#include "platform/system/RegularFile.h"
#include "platform/system/UserFolders.h"

namespace fonts {
namespace {

std::string InFontFolder(const std::string& name) {
    return Utf8OfPath(RunningProgramFile().parent_path() / "fonts" / name);
}

}  // namespace

const std::vector<std::string>& OutlineFiles() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> files = {InFontFolder("ipam.ttf")};
    return files;
}

std::string BitmapFile(const std::string& face) { return InFontFolder(face + ".pcf.gz"); }

FileBytes MapFontFile(const std::string& path) {
    FileBytes file;
    std::FILE* in = OpenRegularFile(path);
    if (in == nullptr) return file;
    // Stays -1 when the end can't be found, so an unseekable or empty file skips the reading and
    // returns `file` as constructed.
    long size = -1;
    if (std::fseek(in, 0, SEEK_END) == 0) size = std::ftell(in);
    if (size > 0 && std::fseek(in, 0, SEEK_SET) == 0) {
        auto* bytes = new uint8_t[static_cast<size_t>(size)];
        if (std::fread(bytes, 1, static_cast<size_t>(size), in) == static_cast<size_t>(size)) {
            file.data = bytes;
            file.size = static_cast<size_t>(size);
        } else {
            // A short read gives no partial font: the buffer is freed here because `file` never
            // took it over.
            delete[] bytes;
        }
    }
    std::fclose(in);
    return file;
}

// Matches the new[] in MapFontFile. The caller's pointer isn't cleared, so release each mapping
// once.
void UnmapFontFile(const FileBytes& bytes) { delete[] bytes.data; }

}  // namespace fonts
