// The window backend: SDL2 window, presentation, mouse and SDL2_mixer audio.
#include "platform/Backend.h"

std::unique_ptr<Backend> MakeSdlBackend() { return nullptr; }
