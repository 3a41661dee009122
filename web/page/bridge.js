// What the web backend (platform/web/WebBackend.cpp) calls: Module.karsolde, each
// function the page's side of one of its EM_JS functions. Pointers are into
// the program's memory.
import * as audio from './audio.js';
import { clock, nextFrame, rest } from './clock.js';
import { fetchRest, showGate } from './gate.js';
import { inputCount, takeKey, takeMouse } from './input.js';
import { awaitLaterFile, laterComing } from './later.js';
import { takePad, usePad } from './pad.js';
import { Module } from './runtime.js';
import { nameScreen, placeFrame, showFrame, stageSize } from './screen.js';
import { say } from './status.js';

Module.karsolde = {
  setCaption: nameScreen,
  showError: say,
  showFrame(pointer) {
    showFrame(Module.HEAPU8.buffer, pointer);
    showGate();
    fetchRest();
  },
  stageSize(pointer) { Module.HEAP32.set(stageSize(), pointer >> 2); },
  placeFrame,
  // The earliest key not yet taken, its (ASCII) name into the buffer with a
  // closing 0; '' when none.
  takeKey(buffer, size) {
    const name = takeKey();
    const n = Math.min(name.length, size - 1);
    for (let i = 0; i < n; ++i) Module.HEAPU8[buffer + i] = name.charCodeAt(i);
    Module.HEAPU8[buffer + n] = 0;
  },
  takeMouse(pointer, framed) { Module.HEAP32.set(takeMouse(framed), pointer >> 2); },
  usePad,
  takePad(pointer) { Module.HEAP32.set(takePad(), pointer >> 2); },
  clock,
  nextFrame,
  rest(ms, untilInput, seen) {
    return rest(ms, untilInput ? () => inputCount() !== seen : null);
  },
  // A page opened with ?seed=N plays with N as the game's seed.
  seed() {
    const seed = new URLSearchParams(location.search).get('seed');
    return seed !== null && /^\d+$/.test(seed) ? Number(seed) : -1;
  },
  fileComing: laterComing,
  awaitFile: awaitLaterFile,
  playMusic: audio.playMusic,
  stopMusic: audio.stopMusic,
  musicVolume: audio.setMusicVolume,
  loadSound: audio.loadSound,
  playSound: audio.playSound,
  stopSound: audio.stopSound,
  deleteSound: audio.deleteSound,
  soundVolume: audio.setSoundVolume,
};
