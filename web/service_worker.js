// The game offline. Every file of one build is kept under that build's own
// name and served from there first, so a child in a car or a plane plays on.
//
// A new build never mixes with the old one: its worker downloads all of its
// files (each checked against the hash the build recorded: a host caught
// half-way through an upload fails the install, and the old build plays on),
// then waits. It takes over only when no page of the old build is open, or
// when a page that is just starting asks it to, before it has loaded any of
// the game's files (index.html). Then the old build's files are deleted.
//
// web/make_site.py fills in the build's name and its files.
"use strict";
const BUILD = "@BUILD@";
const FILES = @FILES@;  // [path relative to this worker, SHA-256 in hex]
const CACHE = "kidcare-" + BUILD;
const PAGE = "index.html";

const hex = (buffer) =>
  Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, "0")).join("");

async function keep(cache, [path, sha]) {
  // Past the HTTP cache's own idea of freshness: the host is asked (a 304 is cheap).
  const response = await fetch(new Request(path, { cache: "no-cache" }));
  if (!response.ok) throw new Error(`${path}: ${response.status}`);
  const got = hex(await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer()));
  if (got !== sha) throw new Error(`${path} is not this build's (the host holds another)`);
  await cache.put(path, response);
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await Promise.all(FILES.map((file) => keep(cache, file)));
  })().catch(async (error) => {
    await caches.delete(CACHE);
    throw error;
  }));
});

self.addEventListener("message", (event) => {
  if (event.data === "take over") self.skipWaiting();
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith("kidcare-") && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  // The page answers to its folder and to any query (?autoplay, ?size=...).
  let path = url.pathname.slice(scope.pathname.length) || PAGE;
  if (request.mode === "navigate" && !FILES.some(([p]) => p === path)) path = PAGE;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const kept = await cache.match(path);
    return kept || fetch(request);
  })());
});
