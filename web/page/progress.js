// How much of the game's data has come down, as the status line says it
// (in the page's language) until the rest of the data is in: the bytes of
// data.data (its packager's download, Module.dataFileDownloads) and of
// rest.data (gate.js), with both packages' sizes once each is asked for.
import { kText } from './language.js';
import { Module } from './runtime.js';
import { say } from './status.js';

const rest = { loaded: 0, total: 0 };
let over = false;

export function showProgress() {
  if (over) return;
  let loaded = rest.loaded, total = rest.total;
  for (const download of Object.values(Module.dataFileDownloads || {})) {
    loaded += download.loaded;
    total += download.total;
  }
  say(total > 0 ? kText.loadingBytes(loaded / 1e6, total / 1e6) : kText.loading);
}
export function restProgress(loaded, total) {
  rest.loaded = loaded;
  rest.total = total;
  showProgress();
}
// The data is in (or will not come): the line is the page's again.
export function progressOver() {
  over = true;
}
// The packager reports each step of its download here.
Module.setStatus = showProgress;
