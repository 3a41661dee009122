// The start gate and the rest of the game's data. Browsers let sound start
// only from a click: the game's first frame shows under a gate whose click
// (or Enter, or Space, or the pad's A) starts the sound and the title's song;
// that click is the gate's alone, the game never sees it.
// data.data holds what the title needs (the fonts, the translations, the
// title's picture); rest.data (web/build.sh) the first town's pictures, the
// bold faces and the sounds, which come down while the title is made. The
// gate opens only when the rest is in; the pictures of later.data, which
// comes after it, the game waits for if it opens one first (later.js).
import { startAudio } from './audio.js';
import { downloadLater, laterAfterRest } from './later.js';
import { progressOver, restProgress, showProgress } from './progress.js';
import { aimedAtGame, focusGame, noteInput } from './input.js';
import { onPadPressWhileClosed } from './pad.js';
import { Module } from './runtime.js';
import { say } from './status.js';
import { kText } from './language.js';

const gate = document.getElementById('gate');
let shown = false;
let restState = 'not asked';  // then 'coming', 'in' or 'failed'

// Whether the gate has come up (with the game's first frame).
export function gateShown() {
  return shown;
}
// Whether the gate is up over the game (its keys are its own).
export function gateCovers() {
  return shown && !gate.hidden;
}
export function showGate() {
  if (shown) return;
  shown = true;
  gate.hidden = false;
  if (restState !== 'in') gate.dataset.loading = '';
  showProgress();
}
// On a phone the gate's tap also gives the game the whole screen, turned on
// its side where the browser lets a page turn it; a browser that will not
// leaves the page as it is.
function fillThePhone() {
  const stage = document.getElementById('stage');
  if (document.fullscreenElement || !stage.requestFullscreen) return;
  stage.requestFullscreen({ navigationUI: 'hide' })
    .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
    .catch(() => {});
}
function passGate(touched) {
  if (!gateCovers() || restState !== 'in') return;
  if (touched) fillThePhone();
  gate.hidden = true;
  focusGame();
  startAudio();
  noteInput();
}
// The game no longer plays in this tab: no gate over it.
export function dropGate() {
  gate.hidden = true;
}
gate.addEventListener('pointerdown', (event) => {
  event.stopPropagation();
  event.preventDefault();
});
gate.addEventListener('pointerup', (event) => {
  event.stopPropagation();
  passGate(event.pointerType === 'touch');
});
gate.addEventListener('pointermove', (event) => event.stopPropagation());
gate.addEventListener('contextmenu', (event) => event.preventDefault());
onPadPressWhileClosed((name) => {
  if (name === 'A') passGate(false);
});
window.addEventListener('keydown', (event) => {
  if (gateCovers() && aimedAtGame(event) && (event.key === 'Enter' || event.key === ' ')) passGate(false);
});

// The rest of the data comes down as soon as what the title needs is in
// (data.data and the program, index.wasm: before, it would share the link
// with them and hold the title back), while the program starts; its
// packager's script (rest.js, fetched at once: it is small) runs once the
// title shows, and takes those bytes (getPreloadedPackage) instead of
// asking for them itself. The status line counts the bytes of both
// packages meanwhile (progress.js).
const kBeforeRest = ['data.data', 'index.wasm'];
const restScript = fetch('rest.js').then((response) => {
  if (!response.ok) throw new Error(response.statusText);
  return response.text();
});
let restBytes = null;  // a promise of rest.data's bytes, once asked for

function downloadRest() {
  if (restBytes) return;
  restBytes = restScript.then((script) => new Promise((resolve, reject) => {
    // The packager's own record of the package's size (the bytes as they
    // are, which is what the browser counts, whatever the encoding sent).
    const size = Number((/"remote_package_size": *(\d+)/.exec(script) || [0, 0])[1]);
    const request = new XMLHttpRequest();
    request.open('GET', 'rest.data');
    request.responseType = 'arraybuffer';
    request.onprogress = (event) => restProgress(event.loaded, size);
    request.onload = () => (request.status === 200 ? resolve(request.response) : reject(new Error(request.statusText)));
    request.onerror = () => reject(new Error('rest.data'));
    request.send();
  }));
  restBytes.then(downloadLater, () => {});  // a failure is told when the title shows (fetchRest)
}
const arrived = new Set();
const watch = new PerformanceObserver((list) => {
  for (const entry of list.getEntries()) {
    const name = new URL(entry.name).pathname.split('/').pop();
    if (kBeforeRest.includes(name)) arrived.add(name);
  }
  if (kBeforeRest.every((name) => arrived.has(name))) {
    watch.disconnect();
    downloadRest();
  }
});
watch.observe({ type: 'resource', buffered: true });

// Puts the rest of the data in place once the title shows (and its bytes
// are in), once.
export function fetchRest() {
  if (restState !== 'not asked') return;
  restState = 'coming';
  downloadRest();
  // The packager's script counts its files as run dependencies: none left,
  // every file is in place.
  Module.monitorRunDependencies = (left) => {
    if (left !== 0 || restState !== 'coming') return;
    restState = 'in';
    delete gate.dataset.loading;
    progressOver();
    say('');
    laterAfterRest();
  };
  // A script or a package that does not come (or the packager throws an
  // error naming it): the gate stays shut, and says why.
  const failed = () => {
    restState = 'failed';
    progressOver();
    say(kText.dataFailed);
  };
  window.addEventListener('error', (event) => {
    if (restState === 'coming' && String(event.message).includes('rest.data')) failed();
  });
  Promise.all([restScript, restBytes]).then(([text, bytes]) => {
    Module.getPreloadedPackage = (name) => (name === 'rest.data' ? bytes : null);
    const script = document.createElement('script');
    script.textContent = text;
    document.body.appendChild(script);
  }, failed);
}
