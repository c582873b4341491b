// The page's service worker: it keeps every file the game needs to start in one cache, so the
// game starts with the network gone. cmake/web-site.py fills in the cache's name (the game
// version and the build) and the files; a new build installs a new cache and deletes the old.
//
// The page itself is asked of the network first (a new build shows at once), and taken from the
// cache when the network fails. The build's other files have their hash in their names and come
// from the cache. Everything else (the remote configuration, the promotion's pictures, the
// feedback mail) is left to the network alone: it fails offline as it would without this worker.
'use strict';
const CACHE = '@CACHE@';
const FILES = @FILES@;
const PAGE = new URL('./', self.location).href;
const KEPT = new Set(FILES.map((f) => new URL(f, self.location).href));

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('groundworks-') && k !== CACHE)
                                    .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  if (request.mode === 'navigate' && url.pathname === new URL(PAGE).pathname) {
    // With its query (?level=2) or without, it is the one page.
    event.respondWith(fetch(request).catch(() => caches.open(CACHE).then((c) => c.match(PAGE))
      .then((r) => r || Response.error())));
    return;
  }
  url.search = '';
  if (!KEPT.has(url.href)) return;
  event.respondWith(caches.open(CACHE).then((c) => c.match(url.href)).then((r) => r || fetch(request)));
});
