// The game's save folder, /sav: in memory, read from IndexedDB
// (save-folder.js) before the game starts; a file renamed into it, as the
// game writes a save, is written to IndexedDB on its own. The slots are the
// files NN.sav in it.
import { hear, tell } from './channel.js';
import { askToKeepSaves } from './persistence.js';
import { saveFolder } from './save-folder.js';
import { Module, fileBytes } from './runtime.js';
import { say } from './status.js';
import { kText } from './language.js';

const kSaveFolder = '/sav';
const kSlots = 8;
const folder = saveFolder(kSaveFolder);
let stored = new Set();  // the paths IndexedDB holds, as far as this tab knows
const listeners = [];
const reason = (error) => (error && error.name) || String(error);

// Calls `listener` whenever the paths IndexedDB holds change.
export function onStoredChange(listener) {
  listeners.push(listener);
}
function setStored(paths) {
  stored = paths;
  for (const listener of listeners) listener();
}
function addStored(path) {
  stored.add(path);
  setStored(stored);
}
hear((message) => {
  if (typeof message.stored === 'string' && message.stored.startsWith(kSaveFolder + '/')) addStored(message.stored);
});

export function slotName(slot) {
  return String(slot).padStart(2, '0') + '.sav';
}
function slotPath(slot) {
  return kSaveFolder + '/' + slotName(slot);
}
// Whether IndexedDB holds the slot.
export function slotStored(slot) {
  return stored.has(slotPath(slot));
}
// The slot's bytes in the (memory) save folder; null when it has none.
export function slotBytes(slot) {
  const { FS } = Module;
  try {
    if (!FS.isFile(FS.stat(slotPath(slot)).mode)) return null;
  } catch (e) {
    return null;
  }
  return fileBytes(slotPath(slot));
}
// Every slot the save folder holds, as files of a .zip archive.
export function allSlots() {
  const files = [];
  for (let slot = 1; slot <= kSlots; ++slot) {
    const bytes = slotBytes(slot);
    if (bytes) files.push({ name: slotName(slot), bytes, date: new Date(Module.FS.stat(slotPath(slot)).mtime) });
  }
  return files;
}
// Puts `bytes` in the slot as the game saves one: written to a temporary
// file that is renamed over the slot (and so kept in IndexedDB).
export function putSlot(slot, bytes) {
  const { FS } = Module;
  FS.writeFile(slotPath(slot) + '.tmp', bytes);
  FS.rename(slotPath(slot) + '.tmp', slotPath(slot));
}

// The path a name the game gave (however spelled: relative to the working
// folder, with "./" or doubled slashes) comes to, when it lies in the save
// folder; else null.
function savePath(path) {
  try {
    const found = Module.FS.lookupPath(path, { follow: true }).path;
    return found.startsWith(kSaveFolder + '/') ? found : null;
  } catch (e) {
    return null;
  }
}
function keep(path) {
  askToKeepSaves();
  folder.write(path).then(() => {
    addStored(path);
    tell({ stored: path });
  }, (error) => say(kText.notKept(path.slice(kSaveFolder.length + 1), reason(error))));
}

// Makes the folder in the memory file system, and keeps every slot renamed
// into place from then on.
export function installSaveFolder() {
  const { FS } = Module;
  FS.mkdir(kSaveFolder);
  const rename = FS.rename;
  FS.rename = function (from, to) {
    const result = rename.call(FS, from, to);
    const path = savePath(to);
    if (path) keep(path);
    return result;
  };
}

// Reads the saves from IndexedDB into the folder; resolves once they are
// in (or could not be read, which the page then says).
export async function readSaves() {
  let paths = [];
  try {
    paths = await folder.read();
  } catch (error) {
    say(kText.savesUnread(reason(error)));
  }
  setStored(new Set(paths));
}
// Learns which saves IndexedDB holds, without reading them.
export function listSaves() {
  folder.paths().then((paths) => setStored(new Set(paths)), () => {});
}
// Calls `wait` when IndexedDB makes the page wait (another page holds it).
export function whenSavesWait(wait) {
  folder.hooks.waiting = wait;
}
// Resolves once every save asked for so far is in IndexedDB (or failed).
export function savesWritten() {
  return folder.written();
}
export function closeSaves() {
  folder.close();
}
