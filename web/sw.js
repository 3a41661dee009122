// The page's service worker: the game plays offline after the first visit.
// web/build.sh writes over @FILES@ every file of the built site but this
// worker, each with the start of its SHA-256: a new build with any file
// changed is a new worker.
// The files are kept in one cache, kCache, that every version shares, each
// under its path and hash: a new version fetches only the files that
// changed, and keeps every song played before whose bytes are the same (a
// song is fetched when it first plays, and kept then). A new version waits
// while the page of the one before runs, and takes over at the next load
// of the page (the page says when one is ready); it never reloads a page.
// Saves are in IndexedDB, which the worker never touches.
'use strict';
const kFiles = @FILES@;
const kCache = 'karsolde-files';
// Kept only once asked for: the songs, as each is first played, and the
// mission editor's program, when its page is first opened. A player who
// never opens the editor never downloads it.
const keptWhenAsked = (path) => path.startsWith('data/mid/') || /^editor\.(html|js|wasm)$/.test(path);
const scope = new URL(self.registration.scope);

// The cache's key for a file of this version.
const keyOf = (path) => new URL(path + '?sha=' + kFiles[path], scope).href;
// The path in the site a request asks for ('' when outside it); a page, at
// any address of the site's folder, is index.html, but for a page of the
// site's own (editor.html, the mission editor).
function pathOf(request) {
  const url = new URL(request.url);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return '';
  const path = decodeURIComponent(url.pathname.slice(scope.pathname.length));
  if (request.mode !== 'navigate') return path;
  return path.endsWith('.html') && Object.hasOwn(kFiles, path) ? path : 'index.html';
}
async function hashOf(response) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
  return Array.from(digest.slice(0, 8), (b) => b.toString(16).padStart(2, '0')).join('');
}
// Keeps `response` as the file at `path` when its bytes are this version's;
// whether it did.
async function keep(cache, path, response) {
  if (!response || !response.ok || (await hashOf(response)) !== kFiles[path]) return false;
  await cache.put(keyOf(path), response.clone());
  return true;
}

// Every file of this version in the cache but those kept when asked for
// (songs not played yet, the editor never opened).
// A file another version kept with the same bytes is kept already (or, kept
// by a version whose cache was named for its build, is copied over);
// the others come from the server, and a file whose bytes are not this
// version's (the server has another by now) fails the install.
async function keepSite() {
  const cache = await caches.open(kCache);
  await Promise.all(Object.keys(kFiles).map(async (path) => {
    if (await cache.match(keyOf(path))) return;
    const url = new URL(path, scope).href;
    if (await keep(cache, path, await caches.match(url))) return;
    if (keptWhenAsked(path)) return;
    if (!(await keep(cache, path, await fetch(url, { cache: 'no-cache' })))) {
      throw new Error(path + ' is not the one this version holds');
    }
  }));
}
// A version before this one kept its files in a cache named for its build,
// and took over as soon as it was in: from one of those, so does this one.
const byBuild = (name) => /^karsolde-[0-9a-f]{16}$/.test(name);
self.addEventListener('install', (event) => event.waitUntil((async () => {
  await keepSite();
  if ((await caches.keys()).some(byBuild)) await self.skipWaiting();
})()));

// The page of the version before asked to take over (below).
self.addEventListener('message', (event) => {
  if (event.data === 'take over') self.skipWaiting();
});

// Once this version runs: the other caches go, and so do the files no
// longer this version's.
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const names = await caches.keys();
    await Promise.all(names.filter((n) => n.startsWith('karsolde-') && n !== kCache).map((n) => caches.delete(n)));
    const cache = await caches.open(kCache);
    const mine = new Set(Object.keys(kFiles).map(keyOf));
    await Promise.all((await cache.keys()).filter((r) => !mine.has(r.url)).map((r) => cache.delete(r)));
    await self.clients.claim();
  })());
});

// The site's files come from the cache; anything else, or a file the cache
// does not hold, from the server (a song kept once it came). A load of the
// page while a new version waits lets the new version take over, and loads
// the page again from it.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const path = request.method === 'GET' ? pathOf(request) : '';
  if (!Object.hasOwn(kFiles, path)) return;
  const waiting = self.registration.waiting;
  if (request.mode === 'navigate' && waiting) {
    waiting.postMessage('take over');
    event.respondWith(new Response('', { headers: { 'Content-Type': 'text/html', Refresh: '0' } }));
    return;
  }
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    const cached = await cache.match(keyOf(path));
    if (cached) return cached;
    const response = await fetch(request);
    if (keptWhenAsked(path)) await keep(cache, path, response);
    return response;
  })());
});
