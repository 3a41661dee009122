#pragma once

// Sets up the platform, runs the scene loop until the window is closed and
// shuts the platform down. Returns the process exit code: -1 when the
// platform cannot start, 0 otherwise.
int GameMain();
