// Windows: a windowed program has standard error only when it was started
// from a console (platform/windows/WideMain.cpp attaches to it) or with its
// output redirected; opened from Explorer it has none (see
// platform/system/MessageBox.h).
#include "platform/system/MessageBox.h"

#include <windows.h>

#include <cstdio>
#include <io.h>

bool ConsoleIsSeen() {
    const int descriptor = _fileno(stderr);
    if (descriptor < 0) return false;
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}
