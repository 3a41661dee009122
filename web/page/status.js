// The status line at the end of the bar (a live region: what it says is
// read out): all the page has to say about itself is written there, by
// say() and note() alone. A note stays (a new version is ready), before
// whatever was said last.
import { kText } from './language.js';

const line = document.getElementById('status');
let said = '';
let standing = '';

function show() {
  line.textContent = [standing, said].filter((text) => text !== '').join(' ');
}
export function say(text) {
  said = text;
  show();
}
export function note(text) {
  standing = text;
  show();
}
say(kText.loading);
