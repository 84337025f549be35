// Keeps a copy of the page, its code and its assets, so it opens offline after one visit.
// The network comes first, so a new version is used as soon as it is served; the copy is
// refreshed from every answer and used when there is no network.
"use strict";
const CACHE = "crayvelle";
const FILES = ["./", "index.html", "page.js", "crayvelle.js", "crayvelle.wasm", "crayvelle.data",
               "manifest.webmanifest", "icons/icon-192.png", "icons/icon-512.png", "icons/icon-512-maskable.png"];

self.addEventListener("install", event => {
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", event => event.waitUntil(self.clients.claim()));

self.addEventListener("fetch", event => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then(response => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(CACHE).then(cache => cache.put(request, copy));
    }
    return response;
  }).catch(() => caches.match(request, {ignoreSearch: true}).then(hit => hit || Response.error())));
});
