// The page around the game (index.html runs it before the game's program,
// index.js): each of its parts is a module of this folder. This one sets up
// the Emscripten runtime's object (runtime.js) for the program and joins the
// parts.
import './bar.js';
import { onFrameShown } from './bridge.js';
import './progress.js';
import { fetchRest, gateCovers, showGate } from './gate.js';
import { keysGoToGameWhen } from './input.js';
import { kText, language } from './language.js';
import { padGoesToGameWhen } from './pad.js';
import { installMissionsFolder, readMissions } from './missions.js';
import { Module } from './runtime.js';
import { installSaveFolder } from './saves.js';
import { say } from './status.js';
import { claimTheGame, playsHere } from './tabs.js';
import { registerServiceWorker } from './updates.js';

// The Guide as the player last set it in the game's settings (on at first);
// the game keeps the choice in the browser (WebBackend.cpp).
function guideSetting() {
  try {
    return localStorage.getItem('karsolde-guide') === 'off' ? 'off' : 'on';
  } catch (e) {
    return 'on';
  }
}

// The game's first frame brings up the start gate and the rest of the data.
onFrameShown(() => {
  showGate();
  fetchRest();
});
Module.arguments = ['--lang', language, '--guide', guideSetting()];
Module.canvas = document.getElementById('canvas');
Module.monitorRunDependencies = (left) => {
  if (left === 0) say(kText.starting);
};
// The game starts once its saves and mission files are read, in the tab
// that plays it.
(Module.preRun = Module.preRun || []).push(() => {
  Module.addRunDependency('karsolde-saves');
  installSaveFolder();
  installMissionsFolder();
  claimTheGame(() => readMissions().then(() => Module.removeRunDependency('karsolde-saves')));
});
// Registered once the game runs, so the worker's copy of the site comes
// after the page's own loading (mostly from the browser's HTTP cache).
(Module.postRun = Module.postRun || []).push(registerServiceWorker);

keysGoToGameWhen(() => !gateCovers() && playsHere());
padGoesToGameWhen(() => !gateCovers() && playsHere());
