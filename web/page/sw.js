// Keeps a copy of the page, its code and its assets, and serves it at once, so the page
// starts offline and on a network that does not answer. A new version (its files differ, so
// this file's VERSION does) is copied in the background while the old one serves, fetching
// only the files that changed, and serves once no tab shows the old one.
"use strict";
const VERSION = "unstamped";
const CACHE = "crayvelle-" + VERSION;
const FILES = ["./", "page.js", "crayvelle.js", "crayvelle.wasm", "crayvelle.data", "manifest.webmanifest",
               "icons/icon-192.png", "icons/icon-512.png", "icons/icon-512-maskable.png"];

// The file as an earlier version has it when the server says it is unchanged, else fetched.
// The browser's own cache answers validated requests too: the first visit fetches nothing twice.
async function Fresh(file, earlier) {
  const old = earlier && await earlier.match(file);
  const tag = old && old.headers.get("ETag");
  if (tag) {
    const answer = await fetch(file, {cache: "no-store", headers: {"If-None-Match": tag}});
    if (answer.status === 304) return old;
    if (answer.ok) return answer;
  }
  const answer = await fetch(file, {cache: "no-cache"});
  if (!answer.ok) throw new Error(`${file}: ${answer.status}`);
  return answer;
}

async function CopyVersion() {
  const names = (await caches.keys()).filter(name => name.startsWith("crayvelle") && name !== CACHE);
  const earlier = names.length ? await caches.open(names[names.length - 1]) : null;
  const cache = await caches.open(CACHE);
  await Promise.all(FILES.map(async file => cache.put(file, await Fresh(file, earlier))));
}

async function DropOldVersions() {
  for (const name of await caches.keys())
    if (name.startsWith("crayvelle") && name !== CACHE) await caches.delete(name);
}

self.addEventListener("install", event => event.waitUntil(CopyVersion()));

self.addEventListener("activate", event => event.waitUntil(DropOldVersions().then(() => self.clients.claim())));

self.addEventListener("fetch", event => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // The page's own address comes with the options of the run after it.
  const page = request.mode === "navigate" && /\/(index\.html)?$/.test(new URL(request.url).pathname);
  event.respondWith(caches.open(CACHE).then(cache => cache.match(page ? "./" : request))
                      .then(hit => hit || fetch(request)));
});
