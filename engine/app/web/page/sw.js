// The service worker of one build of the page: it keeps exactly this build's files in a cache named after
// the build, so that after the first visit the game opens and plays with no network. A new build comes
// with a new worker (this file changes) and a new cache, filled whole before it takes over, and it takes
// over only once no page of the old build is open (the next cold start), or when the player accepts the
// page's offer of the new version (the page then reloads), so a page never mixes files of two builds.
"use strict";
const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "huruf-" + VERSION;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE).then((cache) => cache.addAll(FILES.map((file) => new Request(file, {cache: "reload"})))));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((key) => key.startsWith("huruf-") && key !== CACHE)
                                     .map((key) => caches.delete(key))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  const navigation = request.mode === "navigate";
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(navigation ? "./" : request).then((hit) => hit || fetch(request))));
});

// The player accepted the new version: this build takes over now, and the page reloads into it.
self.addEventListener("message", (event) => {
  if (event.data === "take-over") self.skipWaiting();
});
