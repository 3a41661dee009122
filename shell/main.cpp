// The game: a 640 x 480 window, no arguments, data/ and sav/ in the current
// directory.
#include "platform/Backend.h"
#include "shell/ProgramEntry.h"

int main() {
    UseBackend(MakeSdlBackend());
    return GameMain();
}
