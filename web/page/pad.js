// The game controller, through the browser's Gamepad API: one pad is played
// with at a time, the first with the "standard" layout; a pad plugged in or
// pulled out at any time is taken or dropped. The game reads it as it stands
// at each pump (takePad; the game's platform/PadReadings turns the looks into
// its pad events), so the page only looks: at each pump, and at each of the
// browser's frames while a pad is there, to wake a still screen's rest when
// the pad does something the game would answer. Without a pad nothing runs.
import { noteInput } from './input.js';

// The standard layout's buttons by index, as the game names them
// (platform/PadNames.h); LT and RT are read as triggers, by how far they are in.
const kButtons = ['A', 'B', 'X', 'Y', 'LB', 'RB', 'LT', 'RT', 'Back', 'Start', '', '', 'Up', 'Down', 'Left', 'Right'];
const kTriggers = ['LT', 'RT'];
// A pad made by Sony (its USB vendor number), or named as Sony names them.
const kPlayStation = /054c|DualShock|DualSense|Wireless Controller/i;

// The game's codes by name and its thresholds (usePad, from the game).
let codes = new Map();
let stickOn = 16000, stickOff = 8000, triggerDown = 16384, triggerUp = 8192;
let padOpen = () => false;
let onPress = () => {};

let played = null;  // { index, id }: the pad played with
let number = 0;     // counted up for each pad taken
const reading = { held: 0, pressed: 0, axes: [0, 0], triggers: [0, 0], playStation: 0 };
let swallowed = 0;  // buttons held while the pad was not the game's: not its until let go
let zones = '';     // where the pad stood at the last look, as far as the game would tell
let looking = false;
const stage = document.getElementById('stage');

// The game's names for its buttons, in the order of their codes from 1, and
// its thresholds for the stick and the triggers (0 .. 32767).
export function usePad(names, thresholds) {
  codes = new Map(names.map((name, i) => [name, i + 1]));
  [stickOn, stickOff, triggerDown, triggerUp] = thresholds;
}
// The pad goes to the game only while open() says so (as the keys do).
export function padGoesToGameWhen(open) {
  padOpen = open;
}
// Calls `listener` with the name of each button that goes down while the
// pad is not the game's (the start gate takes A).
export function onPadPressWhileClosed(listener) {
  onPress = listener;
}

const scaled = (value) => Math.max(-32768, Math.min(32767, Math.round(value * 32767)));
// Where a value stands between the game's thresholds: 0 at rest, 2 past the
// outer one, 1 between them (signed for the stick).
const zone = (value, on, off) => Math.sign(value) * (Math.abs(value) >= on ? 2 : Math.abs(value) >= off ? 1 : 0);

function choosePad(pads) {
  if (played && pads[played.index] && pads[played.index].id === played.id && pads[played.index].connected) {
    return pads[played.index];
  }
  const pad = pads.find((p) => p && p.connected && p.mapping === 'standard') || null;
  played = pad ? { index: pad.index, id: pad.id } : null;
  if (pad) {
    ++number;
    swallowed = ~0;  // what the new pad holds as it comes is not pressed yet
    reading.held = reading.pressed = 0;
  }
  return pad;
}

// Looks at the pads; wakes the game's rest when what it would read changed.
function look() {
  const pads = Array.from(navigator.getGamepads ? navigator.getGamepads() : []);
  const pad = choosePad(pads);
  let held = 0;
  const triggers = [0, 0], axes = [0, 0];
  if (pad) {
    pad.buttons.forEach((button, i) => {
      const code = codes.get(kButtons[i] || '');
      if (code === undefined || !button) return;
      const t = kTriggers.indexOf(kButtons[i]);
      if (t >= 0) triggers[t] = Math.max(0, scaled(button.value));
      else if (button.pressed) held |= 1 << code;
    });
    axes[0] = scaled(pad.axes[0] || 0);
    axes[1] = scaled(pad.axes[1] || 0);
    reading.playStation = kPlayStation.test(pad.id) ? 1 : 0;
  }
  // The triggers count as held here from the lesser threshold on.
  let holding = held;
  for (let t = 0; t < 2; ++t) if (triggers[t] >= triggerUp) holding |= 1 << codes.get(kTriggers[t]);
  swallowed &= holding;
  const open = padOpen();
  if (!open) {
    for (const [name, code] of codes) {
      if (held & ~reading.held & (1 << code)) onPress(name);
    }
    swallowed |= holding;
  }
  const given = held & ~swallowed;
  if (given & ~reading.held) stage.style.cursor = 'none';
  reading.pressed |= given & ~reading.held;
  reading.held = held;
  for (let t = 0; t < 2; ++t) {
    reading.triggers[t] = swallowed & (1 << codes.get(kTriggers[t])) ? 0 : triggers[t];
  }
  reading.axes = open ? axes : [0, 0];
  const now = [played ? number : 0, given, ...reading.axes.map((v) => zone(v, stickOn, stickOff)),
               ...reading.triggers.map((v) => zone(v, triggerDown, triggerUp))].join(' ');
  if (now !== zones) {
    zones = now;
    noteInput();
  }
  return pad;
}

// The pointer hides while the pad is played with, as in the desktop's
// window, and shows again as the mouse moves.
stage.addEventListener('pointermove', (event) => {
  if (event.pointerType === 'mouse') stage.style.cursor = '';
});

// At each of the browser's frames while a pad is there, and no longer.
function lookEachFrame() {
  if (look()) requestAnimationFrame(lookEachFrame);
  else looking = false;
}
function startLooking() {
  if (looking) return;
  looking = true;
  requestAnimationFrame(lookEachFrame);
}
window.addEventListener('gamepadconnected', () => {
  look();
  startLooking();
});
window.addEventListener('gamepaddisconnected', () => {
  look();
  startLooking();
});

// The pad as the game takes it at one pump: connected (0 or 1), the pad's
// number, its buttons held and pressed since the last pump (bits by the
// game's codes), the stick's x and y, the triggers, and 1 for a PlayStation
// pad's labels.
export function takePad() {
  if (played || looking) look();
  const open = padOpen();
  const given = open ? reading.held & ~swallowed : 0;
  const taken = [played ? 1 : 0, number, given, open ? reading.pressed : 0, ...reading.axes,
                 ...reading.triggers, reading.playStation];
  reading.pressed = 0;
  return taken;
}
