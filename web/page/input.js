// The player's input for the game: the mouse, touches as clicks, and keys
// by the game's names (platform/KeyNames.h). Every input the game may
// answer counts: a still screen rests until the count moves (clock.js).
import { wakeRest } from './clock.js';

const MOUSE_BITS = [1, 4, 2];  // event.button 0, 1, 2: left, middle, right
const stage = document.getElementById('stage');
const canvas = document.getElementById('canvas');
const mouse = { x: -1, y: -1, held: 0, pressed: 0 };
let inputs = 0;

export function noteInput() {
  ++inputs;
  wakeRest();
}
export function inputCount() {
  return inputs;
}
window.addEventListener('resize', noteInput);
// The page shown again: the game looks again.
document.addEventListener('visibilitychange', () => {
  if (!document.hidden) noteInput();
});

// A press on the game gives its screen the focus, and so the keys (below).
export function focusGame() {
  canvas.focus({ preventScroll: true });
}

// --- mouse ----------------------------------------------------------------
function stagePoint(event) {
  const r = stage.getBoundingClientRect();
  return { x: Math.floor(event.clientX - r.left), y: Math.floor(event.clientY - r.top) };
}
function track(event) {
  const p = stagePoint(event);
  mouse.x = p.x;
  mouse.y = p.y;
  noteInput();
}
const isTouch = (event) => event.pointerType === 'touch';
stage.addEventListener('pointermove', (event) => {
  if (!isTouch(event)) track(event);
});
stage.addEventListener('pointerdown', (event) => {
  if (isTouch(event)) return;
  focusGame();
  track(event);
  const bit = MOUSE_BITS[event.button] || 0;
  mouse.held |= bit;
  mouse.pressed |= bit;
  event.preventDefault();
});
window.addEventListener('pointerup', (event) => {
  if (isTouch(event)) return;
  if (event.target === stage || stage.contains(event.target)) track(event);
  mouse.held &= ~(MOUSE_BITS[event.button] || 0);
  noteInput();
});
stage.addEventListener('contextmenu', (event) => event.preventDefault());

// --- touch ----------------------------------------------------------------
// A finger acts when it lifts: the game sees the pointer come to the place
// with the buttons up for a frame (so a button there is ready for a press),
// then a left click, then the pointer leave the frame (nothing stays
// pointed at under a finger that has gone). Holding still for kLongPress, or a tap with two
// fingers, is a right click (it cancels a placement in battle).
const kLongPress = 500;  // ms
const kSteady = 12;      // CSS pixels a finger may wander and still hold still
const clicks = [];       // { x, y, bit, shown }: the clicks still to give the game
// Where the pointer goes when the finger has gone: far beyond the frame's
// bottom right, where nothing is pointed at (at -1, -1, "never came", the
// battle would still mark its corner cell).
const kAway = 1 << 20;   // CSS pixels
let touchLeft = true;    // the pointer left the stage after the last touch's click
let gesture = null;      // the fingers down: { fingers, first, start, timer, right, several }
function clickAt(point, bit) {
  clicks.push({ x: point.x, y: point.y, bit, shown: false });
  noteInput();
}
// What the game takes at one pump: the pointer moves to the next click's
// place at one pump and the button goes down and up at the next. Each step
// lasts until the game has shown a frame with it (a battle at 8x pumps a
// few times a frame, and draws, and so takes clicks, only on the last), or
// kStepWithoutFrame when the game shows none.
const kStepWithoutFrame = 100;  // ms
let lastStep = 0;               // performance.now() of the last step
function nextClickStep(framed) {
  if (!framed && performance.now() - lastStep < kStepWithoutFrame) {
    if (clicks.length > 0 || !touchLeft) ++inputs;  // more to see: no rest meanwhile
    return;
  }
  lastStep = performance.now();
  const click = clicks[0];
  if (!click) {
    if (touchLeft) return;
    [mouse.x, mouse.y, touchLeft] = [kAway, kAway, true];
    ++inputs;
    return;
  }
  touchLeft = false;
  mouse.x = click.x;
  mouse.y = click.y;
  if (!click.shown) {
    click.shown = true;
  } else {
    mouse.pressed |= click.bit;
    clicks.shift();
  }
  ++inputs;  // the game has more to see: no rest meanwhile
}
stage.addEventListener('pointerdown', (event) => {
  if (!isTouch(event)) return;
  event.preventDefault();
  focusGame();
  const point = stagePoint(event);
  if (!gesture) {
    gesture = { fingers: new Map(), first: point, start: point, right: false, several: false, timer: 0 };
    gesture.timer = setTimeout(() => {
      gesture.timer = 0;
      gesture.right = true;
      clickAt(gesture.first, MOUSE_BITS[2]);
    }, kLongPress);
  } else {
    clearTimeout(gesture.timer);  // a second finger: a right click when they lift
    gesture.timer = 0;
    gesture.several = true;
  }
  gesture.fingers.set(event.pointerId, point);
});
stage.addEventListener('pointermove', (event) => {
  if (!isTouch(event) || !gesture || !gesture.fingers.has(event.pointerId)) return;
  const point = stagePoint(event);
  gesture.fingers.set(event.pointerId, point);
  if (gesture.several || gesture.right) return;
  gesture.first = point;
  if (Math.hypot(point.x - gesture.start.x, point.y - gesture.start.y) > kSteady) {
    clearTimeout(gesture.timer);
    gesture.timer = 0;
  }
});
function liftFinger(event, cancelled) {
  if (!isTouch(event) || !gesture || !gesture.fingers.has(event.pointerId)) return;
  if (!gesture.several && !cancelled) gesture.first = stagePoint(event);
  gesture.fingers.delete(event.pointerId);
  if (gesture.fingers.size > 0) return;
  clearTimeout(gesture.timer);
  if (!cancelled && !gesture.right) clickAt(gesture.first, MOUSE_BITS[gesture.several ? 2 : 0]);
  gesture = null;
}
window.addEventListener('pointerup', (event) => liftFinger(event, false));
window.addEventListener('pointercancel', (event) => liftFinger(event, true));

// The mouse as the game takes it at one pump: [x, y] in stage CSS pixels
// (-1 when it never came over the stage), the buttons held, the buttons
// pressed since the last pump, and the count of inputs so far; framed: the
// game showed a frame since the last pump.
export function takeMouse(framed) {
  nextClickStep(framed);
  const taken = [mouse.x, mouse.y, mouse.held, mouse.pressed, inputs];
  mouse.pressed = 0;
  return taken;
}

// --- keys: the game's names, by the key's place -----------------------------
// F5, F11, F12 and every Ctrl, Alt or Meta combination stay the browser's.
// A key aimed at a control of the page (the bar's, the notice's button) is
// that control's: only a key aimed at the game's screen, or at the page as
// a whole, is the game's.
const keys = [];
const kBrowserKeys = new Set(['F5', 'F11', 'F12']);
let keysOpen = () => false;
function keyName(code) {
  if (/^Key[A-Z]$/.test(code)) return code.slice(3);
  if (/^Digit[0-9]$/.test(code)) return code.slice(5);
  if (/^F([1-9]|1[0-2])$/.test(code)) return code;
  return { Space: 'Space', Escape: 'Esc', Enter: 'Return', NumpadEnter: 'Return' }[code] || '';
}
// Keys go to the game only while open() says so (the start gate's own
// keys, and the page's notice when another tab plays, are not the game's).
export function keysGoToGameWhen(open) {
  keysOpen = open;
}
export function aimedAtGame(event) {
  return event.target === canvas || event.target === document.body || event.target === document.documentElement;
}
window.addEventListener('keydown', (event) => {
  if (event.ctrlKey || event.altKey || event.metaKey || (event.repeat && !typing)) return;
  if (kBrowserKeys.has(event.code) || !aimedAtGame(event)) return;
  if (typing && keysOpen() && takeTyped(event)) return;
  const name = keyName(event.code);
  if (name === '' || !keysOpen() || event.repeat) return;
  keys.push(name);
  noteInput();
  event.preventDefault();
});
// The earliest key the game has not taken yet; '' when none.
export function takeKey() {
  return keys.length > 0 ? keys.shift() : '';
}
// Keys by the game's names as if pressed on its screen (the editor's page
// has the editor save or open its file so).
export function pressKeys(names) {
  keys.push(...names);
  noteInput();
}

// --- typed text, for a tool's text field -------------------------------------
// Only while the program has it on (the game never does): each character a
// key types (a key held types again), and Backspace as the key of that name.
let typing = false;
let typed = '';
export function textInput(on) {
  typing = on;
  typed = '';
}
function takeTyped(event) {
  if (event.key === 'Backspace') keys.push('Backspace');
  else if ([...event.key].length === 1) typed += event.key;
  else return false;
  noteInput();
  event.preventDefault();
  return true;
}
// The earliest text typed and not taken, at most `most` UTF-8 bytes of it
// (whole characters); '' when none.
export function takeText(most) {
  let text = '';
  for (const character of typed) {
    if (new TextEncoder().encode(text + character).length > most) break;
    text += character;
  }
  typed = typed.slice(text.length);
  return text;
}
