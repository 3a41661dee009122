// The game's frame on the page's canvas, placed in the stage (the game's
// window) where the game's own rule puts it (platform/render/FrameScaling.h); the
// canvas is named for the game's caption, as a window would be.
import { kText } from './language.js';

const stage = document.getElementById('stage');
const canvas = document.getElementById('canvas');
// The frame's size: the game's 640 x 480, or a tool's, as its page's canvas has it.
const kWidth = canvas.width, kHeight = canvas.height;
const context = canvas.getContext('2d');
let frame = null;  // ImageData reused for every frame
let dpr = 1;
canvas.setAttribute('aria-label', kText.pageTitle);

export function nameScreen(caption) {
  canvas.setAttribute('aria-label', kText.screen(caption.trim()));
}

// Puts a frame of RGBA bytes on the canvas.
export function showFrame(rgba) {
  if (!frame) frame = context.createImageData(kWidth, kHeight);
  frame.data.set(rgba.subarray(0, kWidth * kHeight * 4));
  context.putImageData(frame, 0, 0);
}
export const frameBytes = kWidth * kHeight * 4;

// The stage's size in CSS pixels and in device pixels.
export function stageSize() {
  dpr = window.devicePixelRatio || 1;
  const w = stage.clientWidth, h = stage.clientHeight;
  return [w, h, Math.round(w * dpr), Math.round(h * dpr)];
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
