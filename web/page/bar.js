// The bar under the game: fullscreen, the save slots (each downloaded as a
// .sav file, or loaded from one on disk, the same files as the desktop
// game's sav/, and all of them downloaded as one .zip), the language, and
// the status line (status.js). Its texts are in the game's language
// (language.js puts them in place).
import { offerDownload } from './download.js';
import { gateCovers, gateShown } from './gate.js';
import { noteInput } from './input.js';
import { chooseLanguage, kText, language } from './language.js';
import { Module } from './runtime.js';
import { allSlots, onStoredChange, putSlot, slotBytes, slotName, slotStored } from './saves.js';
import { say } from './status.js';
import { onPlayingChange, playsHere } from './tabs.js';
import { zip } from './zip.js';

const stage = document.getElementById('stage');
const slotSelect = document.getElementById('slot');
const upload = document.getElementById('upload');

document.getElementById('fullscreen').addEventListener('click', () => {
  if (document.fullscreenElement) document.exitFullscreen();
  else stage.requestFullscreen().catch(() => {});
});

// --- the slots ----------------------------------------------------------------
// The list marks the slots IndexedDB holds; the buttons work in the tab that
// plays.
onStoredChange(() => {
  for (const option of slotSelect.options) {
    option.textContent = option.value + (slotStored(option.value) ? '' : kText.empty);
  }
});
onPlayingChange((playing) => {
  for (const id of ['download', 'load', 'download-all']) document.getElementById(id).disabled = !playing;
});

document.getElementById('download').addEventListener('click', () => {
  const slot = slotSelect.value;
  const bytes = slotBytes(slot);
  if (bytes) offerDownload(slotName(slot), bytes);
  else say(kText.slotEmpty(slot));
});

document.getElementById('download-all').addEventListener('click', () => {
  const files = allSlots();
  if (files.length > 0) offerDownload('karsolde-saves.zip', zip(files));
  else say(kText.noSaves);
});

// A save file is 353 bytes; nothing much larger is one.
const kLargestSave = 64 * 1024;
// Whether the game itself would load these bytes as a save.
function loadableSave(bytes) {
  const at = Module._karsolde_save_bytes();
  const head = bytes.subarray(0, 353);
  Module.HEAPU8.fill(0, at, at + 353);
  Module.HEAPU8.set(head, at);
  return Module._karsolde_save_is_loadable(bytes.length) === 1;
}
document.getElementById('load').addEventListener('click', () => upload.click());
upload.addEventListener('change', async () => {
  const file = upload.files[0];
  upload.value = '';
  if (!file) return;
  const slot = slotSelect.value;
  // Checked before anything touches the slot: a file the game would refuse
  // never replaces a save.
  if (file.size > kLargestSave) {
    say(kText.tooLarge(file.name, slot));
    return;
  }
  const bytes = new Uint8Array(await file.arrayBuffer());
  if (!loadableSave(bytes)) {
    say(kText.notASave(file.name, slot));
    return;
  }
  if (slotBytes(slot) && !confirm(kText.replace(slot, file.name))) return;
  putSlot(slot, bytes);  // written back like a save the game makes
  say(kText.loaded(file.name, slot));
  noteInput();  // a file screen on show lists it
});

// --- the language ---------------------------------------------------------------
const languageChoice = document.getElementById('language');
languageChoice.value = language;
// The page reloads in the language chosen: once the game played here, the
// player is asked first (play not saved is lost).
languageChoice.addEventListener('change', () => {
  const played = playsHere() && gateShown() && !gateCovers();
  if (played && !confirm(kText.changeLanguage)) languageChoice.value = language;
  else chooseLanguage(languageChoice.value);
});
