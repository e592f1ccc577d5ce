// Keeps the site for use without a network: every file of this version is cached on the
// first visit and served from the cache; a new version (another list or other contents)
// replaces the old cache. FAQ.RES and FAQ-EN.RES are asked from the server first, so a
// replaced question file is seen at once, and taken from the cache when the server cannot be
// reached.
"use strict";
const kVersion = "@VERSION@";
const kFiles = [/* @FILES@ */];
const kPrefix = "sdh-labs-";
const kCache = kPrefix + kVersion;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(
        keys.filter((k) => k.startsWith(kPrefix) && k !== kCache).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

async function networkFirst(request) {
  const cache = await caches.open(kCache);
  try {
    const response = await fetch(request);
    if (response.ok) await cache.put(request, response.clone());
    return response;
  } catch (e) {
    const kept = await cache.match(request, { ignoreSearch: true });
    if (kept) return kept;
    throw e;
  }
}

async function cacheFirst(request) {
  const cache = await caches.open(kCache);
  const kept = await cache.match(request, { ignoreSearch: true });
  return kept || fetch(request);
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  event.respondWith(/\/FAQ(-EN)?\.RES$/.test(url.pathname) ? networkFirst(request) : cacheFirst(request));
});
