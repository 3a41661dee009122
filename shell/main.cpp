// The game: a 640 x 480 window, no arguments, data/ and sav/ in the current
// directory.
#include "platform/Backend.h"
#include "shell/ProgramEntry.h"

int main() {
    UseBackend(MakeSdlBackend());
    // A failed start (no window) is exit status 1.
    return GameMain() == -1 ? 1 : 0;
}
