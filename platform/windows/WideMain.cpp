// The Windows entry point of every program: Windows hands the command line
// over in UTF-16, the programs take it in UTF-8. The build renames each
// program's main to Utf8Main (windows/CMakeLists.txt).
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/windows/WideText.h"

int Utf8Main(int argc, char** argv);

namespace {

// A windowed program has no console of its own: started from one, its
// --help and messages go there; started from Explorer, nowhere.
void UseStartingConsole() {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out != nullptr && out != INVALID_HANDLE_VALUE && GetFileType(out) != FILE_TYPE_UNKNOWN) return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    if (!std::freopen("CONOUT$", "w", stdout)) return;
    if (!std::freopen("CONOUT$", "w", stderr)) return;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    UseStartingConsole();
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) arguments.push_back(Utf8Of(argv[i]));
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    return Utf8Main(argc, pointers.data());
}
