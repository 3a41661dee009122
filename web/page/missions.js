// The players' mission files (the README's "Mission files") on the game's
// page: the bar's "Add mission…" puts .stage files from disk in the game's
// missions folder (mission-store.js), and the list beside it takes one out
// again.
import { kText } from './language.js';
import { askToKeepSaves } from './persistence.js';
import { folder, installMissionsFolder, kFolder, missionNames, putMission, reason } from './mission-store.js';
import { Module } from './runtime.js';
import { say } from './status.js';
import { onPlayingChange } from './tabs.js';

const addButton = document.getElementById('add-mission');
const upload = document.getElementById('mission-upload');
const added = document.getElementById('missions-added');
const list = document.getElementById('missions');
const removeButton = document.getElementById('remove-mission');

function showList() {
  const names = missionNames();
  const chosen = list.value;
  list.replaceChildren(...names.map((name) => new Option(name, name, false, name === chosen)));
  added.hidden = names.length === 0;
}

// Puts one file from disk in the folder when the game would read it; what
// the page has to say of it (null: it is added and kept).
function addMission(file) {
  return putMission(file.name, file.size, async () => new Uint8Array(await file.arrayBuffer()), missionNames(), () => {
    showList();
    askToKeepSaves();
  });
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

export { installMissionsFolder };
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
