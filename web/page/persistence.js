// The browser may clear what a site keeps (short of room, or when the
// player clears the site's data) unless it keeps it persistently. The page
// asks for that at the player's first save of each visit; when the browser
// will not have it, the bar says so, once in this browser, and the bar's
// "Download all saves" keeps a copy.
import { say } from './status.js';
import { kText } from './language.js';

const kNoted = 'karsolde-saves-may-go';
let asked = false;

function noted() {
  try {
    return localStorage.getItem(kNoted) !== null;
  } catch (e) {
    return false;
  }
}

export async function askToKeepSaves() {
  if (asked) return;
  asked = true;
  let kept = false;
  try {
    kept = (await navigator.storage.persisted()) || (await navigator.storage.persist());
  } catch (e) {}  // no storage manager (a page not served securely): nothing is kept for sure
  if (kept || noted()) return;
  try {
    localStorage.setItem(kNoted, '1');
  } catch (e) {}
  say(kText.savesMayGo);
}
