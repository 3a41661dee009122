// The game's frame on the page's canvas, placed in the stage (the game's
// window) where the game's own rule puts it (platform/render/FrameScaling.h); the
// canvas is named for the game's caption, as a window would be.
import { kText } from './language.js';

const stage = document.getElementById('stage');
const canvas = document.getElementById('canvas');
// The frame's size: the game's 640 x 480, or a tool's, as its page's canvas has it.
const kWidth = canvas.width, kHeight = canvas.height;
// Opaque: every pixel of the frame is.
const context = canvas.getContext('2d', { alpha: false });
const frameBytes = kWidth * kHeight * 4;
let frame = null;  // ImageData over the program's own pixels, made again when its memory grows
let dpr = 1;
canvas.setAttribute('aria-label', kText.pageTitle);

export function nameScreen(caption) {
  canvas.setAttribute('aria-label', kText.screen(caption.trim()));
}

// Puts the frame of RGBA bytes at `pointer` in the program's memory (an
// ArrayBuffer) on the canvas; the bytes are read where they are.
export function showFrame(memory, pointer) {
  if (!frame || frame.data.buffer !== memory || frame.data.byteOffset !== pointer) {
    frame = new ImageData(new Uint8ClampedArray(memory, pointer, frameBytes), kWidth, kHeight);
  }
  context.putImageData(frame, 0, 0);
}

// The stage's size in CSS pixels and in device pixels, measured again only
// once it may have changed: the game asks at every pump, and measuring may
// make the browser lay the page out.
let size = null;
const measureAgain = () => { size = null; };
new ResizeObserver(measureAgain).observe(stage);
window.addEventListener('resize', measureAgain);  // the zoom, and so the pixel ratio, too
export function stageSize() {
  if (!size) {
    dpr = window.devicePixelRatio || 1;
    const w = stage.clientWidth, h = stage.clientHeight;
    size = [w, h, Math.round(w * dpr), Math.round(h * dpr)];
  }
  return size;
}

// Places the frame at (x, y), w x h device pixels of the stage; sharp:
// scaled by whole pixels.
export function placeFrame(x, y, w, h, sharp) {
  canvas.style.left = x / dpr + 'px';
  canvas.style.top = y / dpr + 'px';
  canvas.style.width = w / dpr + 'px';
  canvas.style.height = h / dpr + 'px';
  canvas.style.imageRendering = sharp ? 'pixelated' : 'auto';
}
