// The start gate and the rest of the game's data. Browsers let sound start
// only from a click: the game's first frame shows under a gate whose click
// (or Enter, or Space) starts the sound and the title's song; that click is
// the gate's alone, the game never sees it.
// data.data holds what the title needs (the fonts, the translations, the
// title's picture); rest.data (web/build.sh) the other pictures and the
// sounds, fetched once the title shows. The gate opens only when the rest
// is in: the game sees no input before every file it may open is there.
import { startAudio } from './audio.js';
import { aimedAtGame, focusGame, noteInput } from './input.js';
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
  say('');
}
function passGate() {
  if (!gateCovers() || restState !== 'in') return;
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
  passGate();
});
gate.addEventListener('pointermove', (event) => event.stopPropagation());
gate.addEventListener('contextmenu', (event) => event.preventDefault());
window.addEventListener('keydown', (event) => {
  if (gateCovers() && aimedAtGame(event) && (event.key === 'Enter' || event.key === ' ')) passGate();
});

// Fetches the rest of the data, once.
export function fetchRest() {
  if (restState !== 'not asked') return;
  restState = 'coming';
  // The packager's script counts its files as run dependencies: none left,
  // every file is in place.
  Module.monitorRunDependencies = (left) => {
    if (left !== 0 || restState !== 'coming') return;
    restState = 'in';
    delete gate.dataset.loading;
    say('');  // the packager's download count
  };
  // A script that does not come, or a package that does not (the packager
  // throws an error naming it): the gate stays shut, and says why.
  const failed = () => {
    restState = 'failed';
    say(kText.dataFailed);
  };
  window.addEventListener('error', (event) => {
    if (restState === 'coming' && String(event.message).includes('rest.data')) failed();
  });
  const script = document.createElement('script');
  script.src = 'rest.js';
  script.onerror = failed;
  document.body.appendChild(script);
}
