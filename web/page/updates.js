// Offline play and new versions: the service worker (sw.js) keeps the site.
// A new version of it installs beside the one that runs and takes over at
// the next load of the page; the bar says when one is ready. The page never
// reloads by itself: the game may be in the middle of a battle.
import { note } from './status.js';
import { kText } from './language.js';

export function registerServiceWorker() {
  if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
  navigator.serviceWorker.register('sw.js').then((registration) => {
    // A worker installed while another runs the page is a new version.
    const installed = () => {
      if (navigator.serviceWorker.controller) note(kText.newVersion);
    };
    const watch = (worker) => {
      if (!worker) return;
      if (worker.state === 'installed') installed();
      else worker.addEventListener('statechange', () => worker.state === 'installed' && installed());
    };
    watch(registration.waiting);
    watch(registration.installing);
    registration.addEventListener('updatefound', () => watch(registration.installing));
  }, () => {});
}
