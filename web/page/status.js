// The status line at the end of the bar: all the page has to say about
// itself is written there, through say() alone.
const line = document.getElementById('status');

export function say(text) {
  line.textContent = text;
}
