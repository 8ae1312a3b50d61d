// The game's offline copy. Each build of the site is one cache, named after the
// build's content hash, holding every file of that build and nothing else:
//
//   install    fetches every file the build lists and checks each one against
//              its SHA-256 before keeping it. One file missing or different
//              (the server half way through a deploy, a stale cache on the way)
//              fails the install, so a version is either whole or not offered.
//   fetch      the build's own files come from its cache first; anything else
//              goes to the network as usual.
//   waiting    a new build that installed while an older one plays waits. The
//              page asks it to take over when the game next starts, before the
//              game loads ('take'); a game already running in another window
//              has every file it needs and plays on. Otherwise it takes over
//              once every window of the game has closed, as the browser does.
//   activate   drops the caches of every other build.
//
// scripts/web_build.sh writes the build's list over the BUILD line below.
'use strict';
const BUILD = { id: 'unstamped', files: [] };

const CACHE_PREFIX = 'burrowers-';
const CACHE = CACHE_PREFIX + BUILD.id;
const urlOf = (path) => new URL(path, self.registration.scope).href;
const listed = new Map(BUILD.files.map((f) => [urlOf(f.path), f]));

async function sha256(buffer) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
}

// One file of the build, checked. The browser's HTTP cache may answer first; a
// copy that fails the check is asked of the server itself once more.
async function fetchChecked(file) {
  for (const mode of ['no-cache', 'reload']) {
    const response = await fetch(new Request(urlOf(file.path), { cache: mode }));
    if (!response.ok) throw new Error(`${file.path}: HTTP ${response.status}`);
    const body = await response.arrayBuffer();
    if ((await sha256(body)) === file.sha256) {
      const type = response.headers.get('Content-Type') || 'application/octet-stream';
      return new Response(body, { headers: { 'Content-Type': type } });
    }
  }
  throw new Error(`${file.path} is not the file of build ${BUILD.id}`);
}

async function cacheBuild() {
  if (BUILD.files.length === 0) throw new Error('this service worker was not stamped with a build');
  const cache = await caches.open(CACHE);
  // An install that was cut short keeps what it had checked; only the rest is fetched.
  const missing = [];
  for (const file of BUILD.files) if (!(await cache.match(urlOf(file.path)))) missing.push(file);
  const fetched = await Promise.all(missing.map(async (file) => [file, await fetchChecked(file)]));
  for (const [file, response] of fetched) await cache.put(urlOf(file.path), response);
}

self.addEventListener('install', (event) => event.waitUntil(cacheBuild()));

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys().then((keys) =>
      Promise.all(keys.filter((k) => k.startsWith(CACHE_PREFIX) && k !== CACHE).map((k) => caches.delete(k)))),
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  // Every page of the game is the one page; its query is the game's options.
  const key = request.mode === 'navigate' ? urlOf('index.html') : url.origin + url.pathname;
  if (!listed.has(key)) return;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(key))
      .then((hit) => hit || fetch(request)),
  );
});

async function answer(message) {
  if (message.type === 'version') return { id: BUILD.id };
  if (message.type === 'take') {
    // The page asks the waiting worker at its start, before its game loads.
    // (For an active worker skipWaiting does nothing.)
    await self.skipWaiting();
    return { taking: true };
  }
  return { error: `unknown message ${message.type}` };
}

self.addEventListener('message', (event) => {
  const port = event.ports[0];
  if (!port || !event.data || typeof event.data.type !== 'string') return;
  event.waitUntil(answer(event.data).then((reply) => port.postMessage(reply), (e) => port.postMessage({ error: String(e) })));
});
