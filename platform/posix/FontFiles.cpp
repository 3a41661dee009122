// The font files of a Debian system, mapped into memory (see FontFiles.h).
#include "platform/text/FontFiles.h"
#include "platform/system/RegularFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fonts {

const std::vector<std::string>& OutlineFiles() {
    static const std::vector<std::string> files = {
        "/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf",
        "/usr/share/fonts/truetype/ipafont-mincho/ipam.ttf",
        "/usr/share/fonts/opentype/ipafont/ipam.ttf",
        "/usr/share/fonts/truetype/fonts-japanese-mincho.ttf",
    };
    return files;
}

// Debian's are gzipped. The page's are plain: its data package is
// compressed as a whole, and compresses them far better so.
std::string BitmapFile(const std::string& face) {
    const std::string plain = "/usr/share/fonts/X11/misc/" + face + ".pcf";
    return IsReadableRegularFile(plain) ? plain : plain + ".gz";
}

// The whole file mapped read-only, its pages read in at once.
FileBytes MapFontFile(const std::string& path) {
    FileBytes file;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return file;
    struct stat st {};
    if (fstat(fd, &st) == 0 && st.st_size > 0) {
        void* p = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        if (p != MAP_FAILED) {
            file.data = static_cast<const uint8_t*>(p);
            file.size = size_t(st.st_size);
        }
    }
    close(fd);
    return file;
}

void UnmapFontFile(const FileBytes& bytes) {
    if (bytes.data != nullptr) munmap(const_cast<uint8_t*>(bytes.data), bytes.size);
}

}  // namespace fonts
