// The players' mission files (the README's "Mission files") on the page: the
// game's missions folder, /missions beside the save folder, which the game
// reads each time a request office opens. The bar's "Add mission…" puts
// .stage files from disk in it, checked first by the game's own reader
// (web/StageCheck.cpp), and the list beside it takes one out again. Each
// file is kept in IndexedDB as a record of its own (save-folder.js), as the
// saves are: adding or removing one touches no other, so two tabs never
// lose each other's missions.
import { kText } from './language.js';
import { askToKeepSaves } from './persistence.js';
import { Module } from './runtime.js';
import { saveFolder } from './save-folder.js';
import { say } from './status.js';
import { onPlayingChange } from './tabs.js';

const kFolder = '/missions';
const kEnding = '.stage';  // the game reads only files so named
const folder = saveFolder(kFolder);
folder.hooks.waiting = () => say(kText.savesWaiting);  // another page holds the database
const reason = (error) => (error && error.name) || String(error);

const addButton = document.getElementById('add-mission');
const upload = document.getElementById('mission-upload');
const added = document.getElementById('missions-added');
const list = document.getElementById('missions');
const removeButton = document.getElementById('remove-mission');

// The names of the mission files in the (memory) folder, by name.
function missionNames() {
  let names = [];
  try {
    names = Module.FS.readdir(kFolder).filter((name) => Module.FS.isFile(Module.FS.stat(kFolder + '/' + name).mode));
  } catch (e) {}
  return names.filter((name) => name.length > kEnding.length && name.endsWith(kEnding))
    .sort((a, b) => (a < b ? -1 : a > b ? 1 : 0));
}
function showList() {
  const names = missionNames();
  const chosen = list.value;
  list.replaceChildren(...names.map((name) => new Option(name, name, false, name === chosen)));
  added.hidden = names.length === 0;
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

// Puts one file from disk in the folder when the game would read it; what
// the page has to say of it (null: it is added and kept).
async function addMission(file) {
  const name = file.name;
  if (name.length <= kEnding.length || !name.endsWith(kEnding) || name.includes('/')) {
    return kText.missionRefused(name, kText.missionName);
  }
  if (file.size > Module._karsolde_stage_room()) return kText.missionRefused(name, kText.missionTooLarge);
  const bytes = new Uint8Array(await file.arrayBuffer());
  const why = refusal(bytes);
  if (why) return kText.missionRefused(name, why);
  const names = missionNames();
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
  showList();
  askToKeepSaves();
  try {
    await folder.write(path);
  } catch (error) {
    return kText.missionNotKept(name, reason(error));
  }
  return null;
}

addButton.addEventListener('click', () => upload.click());
upload.addEventListener('change', async () => {
  const files = [...upload.files];
  upload.value = '';
  const added = [], said = [];
  for (const file of files) {
    const text = await addMission(file);
    if (text === null) added.push(file.name);
    else if (text !== '') said.push(text);
  }
  if (added.length === 1) said.unshift(kText.missionAdded(added[0]));
  if (added.length > 1) said.unshift(kText.missionsAdded(added.length));
  say(said.join(' '));
});

removeButton.addEventListener('click', async () => {
  const name = list.value;
  if (!name || !confirm(kText.removeMissionAsk(name))) return;
  const path = kFolder + '/' + name;
  try {
    Module.FS.unlink(path);
  } catch (e) {}
  showList();
  try {
    await folder.remove(path);
    say(kText.missionRemoved(name));
  } catch (error) {
    say(kText.missionNotRemoved(name, reason(error)));
  }
});

onPlayingChange((playing) => {
  for (const button of [addButton, removeButton]) button.disabled = !playing;
  if (!playing) folder.written().then(() => folder.close());
});

// Makes the folder in the memory file system.
export function installMissionsFolder() {
  Module.FS.mkdir(kFolder);
}
// Reads the mission files kept in IndexedDB into the folder; resolves once
// they are in (or could not be read, which the page then says).
export async function readMissions() {
  try {
    await folder.read();
  } catch (error) {
    say(kText.missionsUnread(reason(error)));
  }
  showList();
}
// Resolves once every mission file added or removed so far is in IndexedDB
// (or failed).
export function missionsWritten() {
  return folder.written();
}
