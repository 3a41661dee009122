// The players' mission files as the game reads them: its missions folder,
// /missions beside the save folder in the memory file system, which the game
// reads each time a request office opens, each file kept in IndexedDB as a
// record of its own (save-folder.js), as the saves are: adding or removing
// one touches no other, so two tabs never lose each other's missions. The
// game's page adds files from disk (missions.js), the editor's page the
// stage it edits (editor.js); the game's own reader (web/StageCheck.cpp, in
// both programs) checks each first.
import { kText } from './language.js';
import { Module } from './runtime.js';
import { saveFolder } from './save-folder.js';
import { say } from './status.js';

export const kFolder = '/missions';
const kEnding = '.stage';  // the game reads only files so named
export const folder = saveFolder(kFolder);
folder.hooks.waiting = () => say(kText.savesWaiting);  // another page holds the database
export const reason = (error) => (error && error.name) || String(error);

const isMissionName = (name) => name.length > kEnding.length && name.endsWith(kEnding);
const byName = (a, b) => (a < b ? -1 : a > b ? 1 : 0);

// The names of the mission files in the (memory) folder, by name.
export function missionNames() {
  let names = [];
  try {
    names = Module.FS.readdir(kFolder).filter((name) => Module.FS.isFile(Module.FS.stat(kFolder + '/' + name).mode));
  } catch (e) {}
  return names.filter(isMissionName).sort(byName);
}
// The names of the mission files kept in IndexedDB (another page may have
// added some since this one read them), by name.
export async function keptMissionNames() {
  const paths = await folder.paths();
  return paths.map((path) => path.slice(kFolder.length + 1)).filter((name) => !name.includes('/') && isMissionName(name))
    .sort(byName);
}

// Why the game would leave `bytes` out of the office's list ('' when it reads
// them), in its own words.
function refusal(bytes) {
  const at = Module._karsolde_stage_bytes();
  Module.HEAPU8.set(bytes, at);
  const text = Module._karsolde_stage_refusal(bytes.length);
  const end = Module.HEAPU8.indexOf(0, text);
  return new TextDecoder().decode(Module.HEAPU8.subarray(text, end));
}

// Puts the mission file `name` of `size` bytes (read by `bytesOf` only when
// its name and size are right) in the folder when the game would read it,
// among the files `names` (asked before one of them is replaced). What the
// page has to say of it: null when it is added and kept, '' when the player
// kept the file it would have replaced. `placed` runs once it is in the
// memory folder, before it is kept.
export async function putMission(name, size, bytesOf, names, placed) {
  if (!isMissionName(name) || name.includes('/')) return kText.missionRefused(name, kText.missionName);
  if (size > Module._karsolde_stage_room()) return kText.missionRefused(name, kText.missionTooLarge);
  const bytes = await bytesOf();
  const why = refusal(bytes);
  if (why) return kText.missionRefused(name, why);
  const most = Module._karsolde_most_missions();
  if (names.includes(name)) {
    if (!confirm(kText.replaceMission(name))) return '';
  } else if (names.length >= most) {
    return kText.missionsFull(name, most);
  }
  const path = kFolder + '/' + name;
  try {
    Module.FS.writeFile(path, bytes);
  } catch (error) {
    return kText.missionRefused(name, reason(error));
  }
  placed();
  try {
    await folder.write(path);
  } catch (error) {
    return kText.missionNotKept(name, reason(error));
  }
  return null;
}

// Makes the folder in the memory file system.
export function installMissionsFolder() {
  Module.FS.mkdir(kFolder);
}
