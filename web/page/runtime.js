// The Emscripten runtime's object, the page's one global: the game's
// program (index.js, web/CMakeLists.txt) and the data packages' scripts
// (data.js, rest.js, web/build.sh) find it as Module; data.js, which runs
// first to start its download at once, makes it. The page reaches the
// program through it: Module.FS, the memory file system, and Module.HEAPU8
// and HEAP32, the program's memory.
export const Module = (window.Module = window.Module || {});

// The bytes of a file of the memory file system; null when there is none.
export function fileBytes(path) {
  try {
    return Module.FS.readFile(path);
  } catch (e) {
    return null;
  }
}
