// The later package, later.data (web/build.sh): the pictures a new game
// needs only past the first town's menu (the world map, the facilities',
// the portraits, the battle's sheets). Its bytes come down right after the
// rest of the data (gate.js), while the player is at the title and in the
// first town; its packager's script (later.js, fetched at once: it is small,
// and names the package's files) puts them in place once they are in and
// the rest is in place. A picture of it that the game opens before then is
// waited for (the web backend's AwaitDataFile), the status line counting
// the package's bytes meanwhile; a package that does not come is said as
// the rest's failure is, and the game goes on without its pictures.
import { kText } from './language.js';
import { Module } from './runtime.js';
import { say } from './status.js';

let state = 'not asked';  // then 'coming', 'in' or 'failed'
let restIn = false;
let bytes = null;  // the package's bytes, once in
let waits = 0;     // the game's waits under way
const got = { loaded: 0, total: 0 };
let placed;
const inPlace = new Promise((resolve) => { placed = resolve; });  // in, or failed

const script = fetch('later.js').then((response) => {
  if (!response.ok) throw new Error(response.statusText);
  return response.text();
});
// The package's files by their paths in the memory file system (null when
// its script did not come), and those paths once known.
const files = script.then(
  (text) => new Set(Array.from(text.matchAll(/"filename": *"([^"]+)"/g), (m) => m[1])),
  () => null);
let known = null;
files.then((names) => { known = names || new Set(); });
const fullPath = (path) => (path.startsWith('/') ? path : '/' + path.replace(/^(\.\/)+/, ''));
// A file already in the memory file system is never waited for: the
// editor's page loads the package before its program starts (editor.html).
const inMemory = (path) => !!(Module.FS && Module.FS.analyzePath(fullPath(path)).exists);

function sayCounted() {
  if (waits > 0 && state === 'coming') say(kText.loadingBytes(got.loaded / 1e6, got.total / 1e6));
}
function fail() {
  if (state === 'in' || state === 'failed') return;
  state = 'failed';
  if (restIn) say(kText.dataFailed);
  placed();
}
// Runs the packager's script over the bytes in hand, once both they and the
// rest are in.
function place() {
  if (!restIn || !bytes || state !== 'coming') return;
  Promise.all([script, files]).then(([text, names]) => {
    Module.getPreloadedPackage = (name) => (name === 'later.data' ? bytes : null);
    const element = document.createElement('script');
    element.textContent = text;
    document.body.appendChild(element);  // runs it: the files are in place now, or it threw
    const all = [...names].every((name) => Module.FS.analyzePath(name).exists);
    if (!all) return fail();
    state = 'in';
    bytes = null;
    if (waits > 0) say('');
    placed();
  }, fail);
}

// Asks for the package's bytes (once): right after the rest's are in.
export function downloadLater() {
  if (state !== 'not asked') return;
  state = 'coming';
  script.then((text) => {
    got.total = Number((/"remote_package_size": *(\d+)/.exec(text) || [0, 0])[1]);
    const request = new XMLHttpRequest();
    request.open('GET', 'later.data');
    request.responseType = 'arraybuffer';
    request.onprogress = (event) => {
      got.loaded = event.loaded;
      sayCounted();
    };
    request.onload = () => {
      if (request.status !== 200) return fail();
      bytes = request.response;
      place();
    };
    request.onerror = fail;
    request.send();
  }, fail);
}
// The rest of the data is in place (the status line is the page's): the
// later package may go in too.
export function laterAfterRest() {
  restIn = true;
  if (state === 'failed') say(kText.dataFailed);
  place();
}
// Whether the game's file `path` may be one of the package's still to come
// (or its list of files is): then the game waits for it (awaitLaterFile).
export function laterComing(path) {
  if (inMemory(path)) return false;
  return state !== 'in' && state !== 'failed' && (known === null || known.has(fullPath(path)));
}
// Until the package is in (or will not come), when the game's file `path`
// is one of its files.
export async function awaitLaterFile(path) {
  const names = await files;
  if (!names || !names.has(fullPath(path)) || inMemory(path)) return;
  downloadLater();
  ++waits;
  sayCounted();
  await inPlace;
  --waits;
}
