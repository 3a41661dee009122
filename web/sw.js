// The page's service worker: the game plays offline after the first visit.
// It keeps the site in a cache named for this build (web/build.sh writes the
// build's hash over @BUILD@, so a new build is a new worker with a cache of
// its own, and the old cache goes once the new worker takes over), and the
// site's files over @SITE@: every file of the built site but the songs and
// this worker. Songs are fetched when first played and kept as they come.
// Saves are in IndexedDB, which the worker never touches.
'use strict';
const kCache = 'karsolde-@BUILD@';
const kSite = @SITE@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kSite)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('karsolde-') && n !== kCache)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// What the site holds comes from the cache (the page's address ignoring its
// ?seed=); anything else from the server, a song kept once it came.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  const key = request.mode === 'navigate' ? new Request('index.html') : request;
  event.respondWith(caches.open(kCache).then(async (cache) => {
    const cached = await cache.match(key, { ignoreSearch: true });
    if (cached) return cached;
    const response = await fetch(request);
    if (response.ok && /\/data\/mid\/[^/]+\.ogg$/.test(url.pathname)) {
      await cache.put(request, response.clone());
    }
    return response;
  }));
});
