// The game plays in one tab of the browser at a time: the one that holds
// the lock kLock. A tab opened while another plays says so and waits (it
// plays when that tab goes); its button asks the playing tab to stop, which
// it does once its writes are in, and takes the lock then (or after
// kTakeOverPatience if that tab never answers). A tab whose lock is taken
// stops for good and says so.
import { stopAudioForGood } from './audio.js';
import { hear, tell } from './channel.js';
import { stopForGood } from './clock.js';
import { dropGate, gateShown } from './gate.js';
import { closeSaves, listSaves, readSaves, savesWritten, whenSavesWait } from './saves.js';
import { say } from './status.js';
import { kText } from './language.js';

const kLock = 'karsolde-game';
const kTakeOverPatience = 5000;  // ms
let holding = false;    // this tab holds the lock
let playing = false;    // and plays
let stopped = false;    // this tab played, and stopped for another (its writes are in)
let waiting = null;     // while waiting in the lock's queue: its AbortController
let takingOver = 0;     // the timer that takes the lock when the other tab never answers
let started = () => {};
const listeners = [];

// Whether the game plays in this tab.
export function playsHere() {
  return playing;
}
// Calls `listener` when the game starts or stops playing in this tab.
export function onPlayingChange(listener) {
  listeners.push(listener);
}
function setPlaying(yes) {
  playing = yes;
  for (const listener of listeners) listener(yes);
}

hear((message) => {
  if (message.stop && playing) stopPlaying();
  else if (message.stop && stopped && holding) tell({ stopped: true });
  else if (message.stopped && takingOver) takeLock();
});

// --- the notice over the game ----------------------------------------------
const notice = document.getElementById('notice');
const noticeButton = document.getElementById('notice-button');
function showNotice(text, button) {
  document.getElementById('notice-text').textContent = text;
  noticeButton.hidden = !button;
  noticeButton.disabled = false;
  if (button) noticeButton.textContent = button;
  notice.hidden = false;
}
noticeButton.addEventListener('click', () => {
  noticeButton.disabled = true;
  if (waiting) waiting.abort();
  waiting = null;
  takingOver = setTimeout(takeLock, kTakeOverPatience);
  tell({ stop: true });
});

// --- the lock ----------------------------------------------------------------
// Holds the lock while this page lives (or until another tab takes it).
function play(lock) {
  if (!lock) return null;
  holding = true;
  startPlaying();
  return new Promise(() => {});
}
// A request for the lock failed: this tab's lock was taken by another (or
// the queue it waited in was left).
function lost() {
  if (!holding) return;
  holding = false;
  if (playing) stopPlaying();
}
function takeLock() {
  clearTimeout(takingOver);
  takingOver = 0;
  navigator.locks.request(kLock, { steal: true }, play).catch(lost);
}

// Plays the game here as soon as no other tab does; `onStart` is called
// once the game may start (its saves read).
export function claimTheGame(onStart) {
  started = onStart;
  if (!navigator.locks) {  // no locks (a page not served securely): the tab just plays
    startPlaying();
    return;
  }
  navigator.locks.request(kLock, { ifAvailable: true }, (lock) => {
    if (lock) return play(lock);
    showNotice(kText.openElsewhere, kText.playHere);
    listSaves();
    waiting = new AbortController();
    navigator.locks.request(kLock, { signal: waiting.signal }, play).catch(lost);
    return null;
  }).catch(lost);
}
async function startPlaying() {
  playing = true;
  waiting = null;
  notice.hidden = true;
  whenSavesWait(() => (gateShown() ? say(kText.savesWaiting) : showNotice(kText.savesWaiting)));
  await readSaves();
  if (!playing) return;  // another tab took over meanwhile
  notice.hidden = true;
  setPlaying(true);
  started();
}
// The game stops in the rest it is in, for good.
async function stopPlaying() {
  setPlaying(false);
  stopForGood();
  stopAudioForGood();
  dropGate();
  showNotice(kText.movedAway);
  await savesWritten();
  closeSaves();
  stopped = true;
  tell({ stopped: true });
}
