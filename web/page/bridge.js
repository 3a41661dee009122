// What the web backend (platform/web/WebBackend.cpp) calls: Module.karsolde, each
// function the page's side of one of its EM_JS functions. Pointers are into
// the program's memory. The game's page and the editor's page share it; what
// a page does once a frame is shown is its own (onFrameShown).
import * as audio from './audio.js';
import { clock, nextFrame, rest } from './clock.js';
import { inputCount, takeKey, takeMouse, takeText, textInput } from './input.js';
import { awaitLaterFile, laterComing } from './later.js';
import { takePad, usePad } from './pad.js';
import { Module } from './runtime.js';
import { nameScreen, placeFrame, showFrame, stageSize } from './screen.js';
import { say } from './status.js';

let frameShown = () => {};
export function onFrameShown(then) {
  frameShown = then;
}

Module.karsolde = {
  setCaption: nameScreen,
  showError: say,
  showFrame(pointer) {
    showFrame(Module.HEAPU8.buffer, pointer);
    frameShown();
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
  textInput,
  // The earliest text typed and not taken, as much as fits (UTF-8, whole
  // characters) with a closing 0; '' when none.
  takeText(buffer, size) {
    const bytes = new TextEncoder().encode(takeText(size - 1));
    Module.HEAPU8.set(bytes, buffer);
    Module.HEAPU8[buffer + bytes.length] = 0;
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
