// Preloaded into the sanitizer build's test runs (./build.sh sanitize):
// libraries that SDL opens at run time stay loaded at exit, so that
// LeakSanitizer can still name the library a leak comes from and the
// suppressions for system libraries match. Never part of the game.
extern "C" int dlclose(void*) { return 0; }
