// The mission editor's page (editor.html), around the editor's program
// (editor.js, web/EditorPage.cpp), which edits mission.stage in the memory
// file system with the desktop editor's own window. The bar opens a .stage
// from disk in it, downloads it, and adds it to the game's missions, as the
// game's page adds a file from disk (mission-store.js): the game lists it
// the next time its page opens. Each time, the editor saves first, by its
// own key: what is downloaded or added is what it writes.
import { onFrameShown } from './bridge.js';
import { offerDownload } from './download.js';
import { keysGoToGameWhen, pressKeys } from './input.js';
import { kText, language } from './language.js';
import { installMissionsFolder, keptMissionNames, putMission, reason } from './mission-store.js';
import { askToKeepSaves } from './persistence.js';
import { fileBytes, Module } from './runtime.js';
import { say } from './status.js';
import { registerServiceWorker } from './updates.js';

const kFile = '/mission.stage';  // the editor's file, in the folder it starts in
const kSaveKeys = ['Return', 'S'];  // a field being typed into is left first
const kOpenKeys = ['Return', 'O'];  // the editor asks first when its changes are not saved
const kLongestSave = 5000;  // ms
let fileName = 'mission.stage';  // as the file is named on disk

const buttons = ['open', 'download', 'send'].map((id) => document.getElementById(id));
const [openButton, downloadButton, sendButton] = buttons;
const upload = document.getElementById('upload');
document.title = kText.editorTitle;

Module.arguments = ['--lang', language];
Module.canvas = document.getElementById('canvas');
(Module.preRun = Module.preRun || []).push(installMissionsFolder);
(Module.postRun = Module.postRun || []).push(registerServiceWorker);
keysGoToGameWhen(() => true);
onFrameShown(() => {
  if (!openButton.disabled) return;
  for (const button of buttons) button.disabled = false;
  say(kText.editorReady);
});

function modified() {
  try {
    return Module.FS.stat(kFile).mtime.getTime();
  } catch (e) {
    return null;
  }
}
// Has the editor save its file; resolves to the bytes it wrote, null when it
// wrote none in time (a test play takes the keys).
async function saved() {
  const before = modified();
  pressKeys(kSaveKeys);
  for (let waited = 0; waited < kLongestSave; waited += 50) {
    await new Promise((resolve) => setTimeout(resolve, 50));
    if (modified() !== before) return fileBytes(kFile);
  }
  return null;
}

openButton.addEventListener('click', () => upload.click());
upload.addEventListener('change', async () => {
  const file = upload.files[0];
  upload.value = '';
  if (!file) return;
  if (file.size > Module._karsolde_stage_room()) {
    say(kText.missionRefused(file.name, kText.missionTooLarge));
    return;
  }
  Module.FS.writeFile(kFile, new Uint8Array(await file.arrayBuffer()));
  fileName = file.name;
  pressKeys(kOpenKeys);
  say(kText.editorOpened(fileName));
});

downloadButton.addEventListener('click', async () => {
  const bytes = await saved();
  if (bytes) offerDownload(fileName, bytes);
  else say(kText.editorNotSaved);
});

sendButton.addEventListener('click', async () => {
  const bytes = await saved();
  if (!bytes) {
    say(kText.editorNotSaved);
    return;
  }
  let names;
  try {
    names = await keptMissionNames();
  } catch (error) {
    say(kText.missionNotKept(fileName, reason(error)));
    return;
  }
  const text = await putMission(fileName, bytes.length, async () => bytes, names, askToKeepSaves);
  if (text === null) say(kText.editorSent(fileName));
  else if (text !== '') say(text);
});
