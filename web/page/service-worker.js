// The game offline: this build's files, every one of them, in one cache of this build's name.
// scripts/web-app writes BUILD and FILES (each file's content hash) above this line.
//
// A new build's worker fills its own cache, checking every file against its hash, and only
// when it holds them all takes over and drops the older caches; the page asks for each file as
// NAME?v=HASH, so whatever the caches hold, a page never gets a file of another build.
'use strict';

const CACHE = 'lumidoll-' + BUILD;
const PARALLEL = 6;

function versioned(name) { return name + '?v=' + FILES[name]; }

async function hashOf(bytes, length) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest, byte => byte.toString(16).padStart(2, '0')).join('').slice(0, length);
}

// The network's response to a request for NAME?v=HASH if its bytes have that hash, else an error.
async function fetchChecked(request, hash) {
  const response = await fetch(request, { cache: 'no-cache' });
  if (!response.ok) throw new Error(request.url + ': ' + response.status);
  if (await hashOf(await response.clone().arrayBuffer(), hash.length) !== hash) {
    throw new Error(request.url + ' is of another build');
  }
  return response;
}

self.addEventListener('install', event => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    const names = Object.keys(FILES);
    const fill = async () => {
      for (let name = names.pop(); name !== undefined; name = names.pop()) {
        if (!(await cache.match(versioned(name)))) await cache.put(versioned(name), await fetchChecked(versioned(name), FILES[name]));
      }
    };
    await Promise.all(Array.from({ length: PARALLEL }, fill));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', event => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('lumidoll-') && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The page itself comes from the network while there is one, so that a new build shows on the
// next visit; offline (or after a few seconds without an answer) it is this build's.
async function page(request) {
  const offline = caches.open(CACHE).then(cache => cache.match(versioned('index.html')));
  const online = fetch(request).then(response => response.ok ? response : Promise.reject(new Error(response.status)));
  const late = new Promise(resolve => setTimeout(resolve, 4000)).then(() => offline);
  try {
    return await Promise.race([online, late.then(kept => kept || online)]);
  } catch (error) {
    return (await offline) || Response.error();
  }
}

self.addEventListener('fetch', event => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(page(request));
    return;
  }
  // A versioned file is the same in every cache that has it; one not cached (yet) comes from
  // the network, and only if its bytes are the ones asked for.
  const version = url.searchParams.get('v');
  event.respondWith(caches.match(request).then(kept => {
    if (kept) return kept;
    return version ? fetchChecked(request, version).catch(() => Response.error()) : fetch(request);
  }));
});
