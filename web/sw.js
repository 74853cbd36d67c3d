// Keeps every file of the site in one cache, so that after the first visit the games open and play offline.
// @PRECACHE@

// Caches belong to the whole origin, so the name carries the site's own address: another copy
// of the site elsewhere on the same host keeps its cache.
const CACHE = `gallix ${self.registration.scope} ${VERSION}`;
const OWN_CACHES = `gallix ${self.registration.scope} `;

self.addEventListener('install', (event) => {
  // Fetched past the browser's HTTP cache, so that a new build never keeps an old copy of a file.
  const requests = FILES.map((file) => new Request(file, { cache: 'reload' }));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(requests)));
});

self.addEventListener('activate', (event) => {
  // This build takes over only once no page of the previous one is open, so no open game can
  // be left with a mix of two builds' files; then the previous build's cache goes.
  const old = (name) => name.startsWith(OWN_CACHES) && name !== CACHE;
  event.waitUntil(caches.keys().then((names) => Promise.all(names.filter(old).map((name) => caches.delete(name)))));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  // A visit to the site's own address gets the start page, which the cache holds as index.html.
  const request = event.request.url === self.registration.scope ? 'index.html' : event.request;
  event.respondWith(
    caches
      .open(CACHE)
      .then((cache) => cache.match(request))
      .then((cached) => cached || fetch(event.request)),
  );
});
